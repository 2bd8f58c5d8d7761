#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The Material 3 colour roles that every view element reads. The theme fills it
// from the chosen seed colour or picture; it starts with the baseline light scheme.
class ColorScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

#define KAVORLENT_COLOR_ROLE(name)                                                                 \
    Q_PROPERTY(QColor name READ name NOTIFY colorsChanged)                                         \
public:                                                                                            \
    QColor name() const                                                                            \
    {                                                                                              \
        return m_colors.value(QStringLiteral(#name));                                              \
    }                                                                                              \
                                                                                                   \
private:

    KAVORLENT_COLOR_ROLE(primary)
    KAVORLENT_COLOR_ROLE(onPrimary)
    KAVORLENT_COLOR_ROLE(primaryContainer)
    KAVORLENT_COLOR_ROLE(onPrimaryContainer)
    KAVORLENT_COLOR_ROLE(secondary)
    KAVORLENT_COLOR_ROLE(onSecondary)
    KAVORLENT_COLOR_ROLE(secondaryContainer)
    KAVORLENT_COLOR_ROLE(onSecondaryContainer)
    KAVORLENT_COLOR_ROLE(tertiary)
    KAVORLENT_COLOR_ROLE(onTertiary)
    KAVORLENT_COLOR_ROLE(tertiaryContainer)
    KAVORLENT_COLOR_ROLE(onTertiaryContainer)
    KAVORLENT_COLOR_ROLE(error)
    KAVORLENT_COLOR_ROLE(onError)
    KAVORLENT_COLOR_ROLE(errorContainer)
    KAVORLENT_COLOR_ROLE(onErrorContainer)
    KAVORLENT_COLOR_ROLE(background)
    KAVORLENT_COLOR_ROLE(onBackground)
    KAVORLENT_COLOR_ROLE(surface)
    KAVORLENT_COLOR_ROLE(onSurface)
    KAVORLENT_COLOR_ROLE(surfaceVariant)
    KAVORLENT_COLOR_ROLE(onSurfaceVariant)
    KAVORLENT_COLOR_ROLE(outline)
    KAVORLENT_COLOR_ROLE(outlineVariant)
    KAVORLENT_COLOR_ROLE(shadow)
    KAVORLENT_COLOR_ROLE(scrim)
    KAVORLENT_COLOR_ROLE(inverseSurface)
    KAVORLENT_COLOR_ROLE(onInverseSurface)
    KAVORLENT_COLOR_ROLE(inversePrimary)
    KAVORLENT_COLOR_ROLE(surfaceTint)
#undef KAVORLENT_COLOR_ROLE

    Q_PROPERTY(bool dark READ isDark NOTIFY colorsChanged)

public:
    // The one instance, shared by C++ and QML. (Qt 6.4 builds a singleton with its
    // default constructor when it has one, so there is none.)
    static ColorScheme *instance();
    static ColorScheme *create(QQmlEngine *, QJSEngine *);

    bool isDark() const
    {
        return m_dark;
    }

    // The contrast ratio of two opaque colours as the accessibility guidelines define it,
    // from 1 (same luminance) to 21 (black on white); body text needs 4.5.
    Q_INVOKABLE static double contrastRatio(const QColor &first, const QColor &second);
    // `color` with the opacity `alpha` (0 to 1), for tints and hover layers.
    Q_INVOKABLE static QColor alpha(const QColor &color, double alpha);

    // Replaces every role at once (role name -> colour) and tells the views once.
    void setColors(const QHash<QString, QColor> &colors, bool dark);
    QHash<QString, QColor> colors() const
    {
        return m_colors;
    }

signals:
    void colorsChanged();

private:
    ColorScheme();

    QHash<QString, QColor> m_colors;
    bool m_dark = false;
};

} // namespace kavorlent
