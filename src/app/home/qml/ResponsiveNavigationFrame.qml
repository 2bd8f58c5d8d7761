import QtQuick
import Kavorlent.App

// The page scaffold: the app bar on top, the rail (revealed by the controller's second half)
// beside the page, the bottom bar (hidden during its first half) below, and the sample drawer
// at the end edge.
Item {
    id: frame

    required property RevealController reveal
    property Item appBar
    property Item rail
    property Item bottomBar
    property Item page

    onAppBarChanged: if (appBar) appBar.parent = appBarSlot
    onPageChanged: {
        if (page) {
            page.parent = pageSlot
            page.anchors.fill = pageSlot
        }
    }

    // Anchored rather than in layouts: the rail or the bar takes its place in the very pass
    // that reveals it, so the first frame already shows the navigation the width calls for.
    Item {
        id: appBarSlot
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: frame.appBar ? frame.appBar.implicitHeight : 0
        z: 1

        Binding {
            target: frame.appBar
            property: "width"
            value: appBarSlot.width
            when: frame.appBar !== null
        }
    }

    RailRevealTransition {
        id: railTransition
        objectName: "railReveal"
        anchors.top: appBarSlot.bottom
        anchors.bottom: barTransition.top
        anchors.left: parent.left
        width: implicitWidth
        content: frame.rail
        sizeFactor: frame.reveal.railSize
        offsetFactor: frame.reveal.railOffset
        visible: sizeFactor > 0
    }

    Item {
        id: pageSlot
        anchors.top: appBarSlot.bottom
        anchors.bottom: barTransition.top
        anchors.left: railTransition.right
        anchors.right: parent.right
        clip: true
    }

    BarRevealTransition {
        id: barTransition
        objectName: "barReveal"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        content: frame.bottomBar
        sizeFactor: frame.reveal.barSize
        offsetFactor: frame.reveal.barOffset
        visible: sizeFactor > 0
    }

    SampleNavigationDrawer {
        objectName: "sampleDrawer"
        rightToLeft: frame.LayoutMirroring.enabled
    }
}
