// What the QML tests do before a click, so that it lands where the user would see the item.
.pragma library

// Lays out what is still waiting for a frame, so that a click lands where the items now
// are: a row just added moves the items below it only once the layouts around it are
// polished, inner ones first. The second pass catches a layout that an inner one changed
// after it was polished.
function settle(item) {
    for (let pass = 0; pass < 2; ++pass)
        polishInnerFirst(item)
}

function polishInnerFirst(item) {
    if (!item || !item.children)
        return
    for (let i = 0; i < item.children.length; ++i)
        polishInnerFirst(item.children[i])
    if (typeof item.ensurePolished === "function")
        item.ensurePolished()
}

// Scrolls every flickable around `item` so that the item is in sight.
function ensureVisible(item) {
    for (let outer = item.parent; outer; outer = outer.parent) {
        if (outer.contentY === undefined || outer.contentItem === undefined
                || outer.flickableDirection === undefined)
            continue
        const y = item.mapToItem(outer.contentItem, 0, 0).y
        if (y < outer.contentY || y + item.height > outer.contentY + outer.height)
            outer.contentY = Math.max(0, Math.min(y - 40, outer.contentHeight - outer.height))
    }
}
