import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kavorlent.Common

// The flat, lightly tinted card that holds a page's parts, top to bottom, scrolling when
// they do not fit. Children are laid out in a ColumnLayout: give them Layout.fillWidth.
Item {
    id: card

    default property alias children: column.data
    property alias spacing: column.spacing
    property real padding: Units.spacingLarge
    property alias flickable: flick

    readonly property real cornerRadius: 12

    Shape {
        anchors.fill: parent
        // Only the top-left corner is rounded; Qt 6.4 rectangles round all four or none.
        ShapePath {
            strokeColor: ColorScheme.outlineVariant
            strokeWidth: 1
            fillColor: Qt.tint(ColorScheme.surface, ColorScheme.alpha(ColorScheme.surfaceTint, 0.05))
            startX: 0.5
            startY: card.cornerRadius
            PathArc {
                x: card.cornerRadius
                y: 0.5
                radiusX: card.cornerRadius - 0.5
                radiusY: card.cornerRadius - 0.5
            }
            PathLine { x: card.width - 0.5; y: 0.5 }
            PathLine { x: card.width - 0.5; y: card.height - 0.5 }
            PathLine { x: 0.5; y: card.height - 0.5 }
            PathLine { x: 0.5; y: card.cornerRadius }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * card.padding
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: card.padding
            y: card.padding
            width: flick.width - 2 * card.padding
            spacing: Units.spacingMedium
        }
    }
}
