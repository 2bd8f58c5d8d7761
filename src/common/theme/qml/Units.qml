pragma Singleton
import QtQuick

// The type scale and the spacing steps of every page, in pixels: pages name a step instead
// of writing a number, so that sizes stay few and alike.
QtObject {
    // Type scale, smallest first.
    readonly property int fontTiny: 10
    readonly property int fontCaption: 11
    readonly property int fontSmall: 12
    readonly property int fontCompact: 13
    readonly property int fontBody: 14
    readonly property int fontEmphasis: 15
    readonly property int fontSubtitle: 16
    readonly property int fontTitleSmall: 18
    readonly property int fontTitle: 20
    readonly property int fontTitleLarge: 22
    readonly property int fontHeadline: 26
    readonly property int fontHeadlineLarge: 28
    readonly property int fontDisplay: 30

    // Spacing steps between and around elements.
    readonly property int spacingHairline: 2
    readonly property int spacingSmall: 4
    readonly property int spacingCompact: 6
    readonly property int spacingRegular: 8
    readonly property int spacingMedium: 12
    readonly property int spacingLarge: 16
    readonly property int spacingLarger: 24
}
