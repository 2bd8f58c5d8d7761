#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantAnimation>

namespace kavorlent {

// The look of the whole window: brightness mode, the seed colour or sample picture
// the colour scheme is built from, and the light and dark schemes made of them. It
// writes the scheme in force into ColorScheme, which the root window hands on to
// the Material style. Brightness and seed colour are remembered in the preferences (a
// choice the file does not take is still shown, and told); a picture's scheme lasts for
// the run.
class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    Q_PROPERTY(int colorSelected READ colorSelected NOTIFY colorSelectedChanged)
    Q_PROPERTY(int selectedImage READ selectedImage NOTIFY selectedImageChanged)
    Q_PROPERTY(SchemeSource schemeSource READ schemeSource NOTIFY schemeSourceChanged)
    // Whether the dark theme is the one shown (after the mode and, when following
    // it, the system's brightness).
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(QStringList seedLabels READ seedLabels CONSTANT)
    Q_PROPERTY(QVariantList seedColors READ seedColors CONSTANT)
    Q_PROPERTY(QStringList imageLabels READ imageLabels CONSTANT)
    Q_PROPERTY(QList<QUrl> imageSources READ imageSources CONSTANT)

public:
    enum ThemeMode { FollowSystem, Light, Dark };
    Q_ENUM(ThemeMode)

    // Where the colour scheme comes from.
    enum SchemeSource { ColorSeed, Image };
    Q_ENUM(SchemeSource)

    // Index of the seed colour a first run starts with (Deep Orange).
    static constexpr int defaultColorSeed = 7;
    static constexpr int changeDuration = 200; // ms

    // No default constructor: Qt 6.4 would use it for QML instead of create().
    explicit AppState(QList<QUrl> imageSources, QObject *parent = nullptr);

    static AppState *instance();
    static AppState *create(QQmlEngine *, QJSEngine *);
    static QList<QUrl> bundledImageSources();

    ThemeMode themeMode() const { return m_themeMode; }
    int colorSelected() const { return m_colorSelected; }
    int selectedImage() const { return m_selectedImage; }
    SchemeSource schemeSource() const { return m_schemeSource; }
    bool isDark() const { return m_dark; }
    QStringList seedLabels() const;
    QVariantList seedColors() const;
    QStringList imageLabels() const;
    QList<QUrl> imageSources() const { return m_imageSources; }

    // The two schemes the current choices give (role name -> colour).
    QHash<QString, QColor> lightScheme() const;
    QHash<QString, QColor> darkScheme() const;

    // Reads the remembered brightness and seed colour and shows them at once.
    Q_INVOKABLE void loadThemePreferences();
    Q_INVOKABLE void applyBrightnessChoice(bool light);
    Q_INVOKABLE void applySeedColorChoice(int index);
    // Loads the picture and switches to its scheme when it is ready; not remembered.
    Q_INVOKABLE void applyImageSchemeChoice(int index);

signals:
    void themeModeChanged();
    void colorSelectedChanged();
    void selectedImageChanged();
    void schemeSourceChanged();
    void darkChanged();
    // A sample picture could not be read; the theme stays as it was.
    void imageSchemeFailed(int index);
    // A brightness or seed colour choice shown but not saved: it holds for this run only.
    void choiceNotSaved();

private:
    void setThemeMode(ThemeMode mode);
    void setColorSelected(int index);
    void showScheme(bool animated);
    void applyLoadedPicture(int index, int request);
    void remember(const QString &key, const QVariant &value);

    QList<QUrl> m_imageSources;
    ThemeMode m_themeMode = FollowSystem;
    int m_colorSelected = defaultColorSeed;
    int m_selectedImage = 0;
    SchemeSource m_schemeSource = ColorSeed;
    QHash<QString, QColor> m_imageScheme;
    bool m_dark = false;
    // Each picture choice and each seed choice takes a new number, so a picture
    // that finishes loading after a later choice is dropped.
    int m_choice = 0;

    QVariantAnimation m_change;
    QHash<QString, QColor> m_changeFrom;
    QHash<QString, QColor> m_changeTo;
};

} // namespace kavorlent
