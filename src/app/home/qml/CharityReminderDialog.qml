import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kavorlent.Common

// The reminder about charity shown over the frame after the first frame of every start.
// It has no button: a click outside it closes it.
Popup {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 500
    height: 550
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: Units.spacingLarger

    background: Item {
        RectangularGlow {
            anchors.fill: box
            anchors.topMargin: Units.spacingSmall
            glowRadius: 12
            spread: 0
            cornerRadius: box.radius + glowRadius
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Rectangle {
            id: box
            anchors.fill: parent
            radius: 10
            color: ColorScheme.surface
        }
    }

    // A longer wording (French) does not fit the box: a scroll bar that stays shown and a
    // fade over the last visible line tell that more follows.
    contentItem: Flickable {
        id: flick
        objectName: "reminderText"
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "reminderScrollBar"
            policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column
            // Room for the scroll bar on the end side.
            x: dialog.mirrored ? Units.spacingMedium : 0
            width: flick.width - Units.spacingMedium
            spacing: 14

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Units.spacingRegular
                ThemedIcon {
                    name: "storefront"
                    size: 30
                    color: ColorScheme.primary
                }
                Label {
                    textFormat: Text.PlainText
                    text: "Kavorlent"
                    font.pixelSize: Units.fontTitle
                    font.weight: 700
                }
            }
            Paragraph {
                text: qsTr("In the Name of Allah, the Most Gracious, the Most Merciful")
                font.pixelSize: Units.fontSmall
                font.weight: 700
            }
            Paragraph {
                text: qsTr("Giving back is part of every blessed trade. Charity never lessens wealth: it purifies what we earn and brings growth to what remains, and it reaches those in need around us.")
            }
            Paragraph {
                text: qsTr("Let us reflect on the wisdom of the Qur'an:")
                font.italic: true
            }
            Paragraph {
                text: "مَّثَلُ الَّذِينَ يُنفِقُونَ أَمْوَالَهُمْ فِي سَبِيلِ اللَّهِ كَمَثَلِ حَبَّةٍ أَنبَتَتْ سَبْعَ سَنَابِلَ فِي كُلِّ سُنبُلَةٍ مِّائَةُ حَبَّةٍ ۗ وَاللَّهُ يُضَاعِفُ لِمَن يَشَاءُ ۗ وَاللَّهُ وَاسِعٌ عَلِيمٌ"
                horizontalAlignment: Text.AlignHCenter
                color: "green"
                font.pixelSize: Units.fontTitleSmall
                font.weight: 700
            }
            Paragraph {
                text: qsTr("— Surah Al-Baqarah, 2:261")
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Units.fontSubtitle
                font.italic: true
            }
            Paragraph {
                text: qsTr("At Kavorlent, we encourage you to regularly engage in sadaqah (charity) as a means to increase your barakah (blessings). By keeping Allah in your thoughts and actions, you ensure that your efforts are not only successful but also pleasing to Him. May this app be a tool for you to organize your life while remaining mindful of your duties to your Creator and to those in need.")
                font.pixelSize: Units.fontSubtitle
            }
        }
    }

    Rectangle {
        objectName: "moreFade"
        parent: dialog.contentItem
        visible: !flick.atYEnd
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The scroll bar stays clear of the fade.
        anchors.leftMargin: dialog.mirrored ? Units.spacingMedium : 0
        anchors.rightMargin: dialog.mirrored ? 0 : Units.spacingMedium
        height: 48
        gradient: Gradient {
            GradientStop { position: 0.0; color: ColorScheme.alpha(ColorScheme.surface, 0) }
            GradientStop { position: 1.0; color: ColorScheme.surface }
        }
    }

    component Paragraph: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        color: ColorScheme.onSurface
    }
}
