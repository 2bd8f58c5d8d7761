import QtQuick
import Kavorlent.Common

// The small round badge holding the first letter of a worker's name.
Avatar {
    size: 32
    color: ColorScheme.alpha(ColorScheme.primary, 0.12)
    textColor: ColorScheme.primary
    letterSize: size * 0.45
}
