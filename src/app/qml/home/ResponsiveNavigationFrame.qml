import QtQuick
import QtQuick.Layouts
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

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: appBarSlot
            Layout.fillWidth: true
            implicitHeight: frame.appBar ? frame.appBar.implicitHeight : 0
            z: 1

            Binding {
                target: frame.appBar
                property: "width"
                value: appBarSlot.width
                when: frame.appBar !== null
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RailRevealTransition {
                objectName: "railReveal"
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                content: frame.rail
                sizeFactor: frame.reveal.railSize
                offsetFactor: frame.reveal.railOffset
                visible: sizeFactor > 0
            }

            Item {
                id: pageSlot
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
            }
        }

        BarRevealTransition {
            objectName: "barReveal"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            content: frame.bottomBar
            sizeFactor: frame.reveal.barSize
            offsetFactor: frame.reveal.barOffset
            visible: sizeFactor > 0
        }
    }

    SampleNavigationDrawer {
        objectName: "sampleDrawer"
        rightToLeft: frame.LayoutMirroring.enabled
    }
}
