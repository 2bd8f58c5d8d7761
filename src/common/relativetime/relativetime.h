#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// "5 minutes ago" and its Arabic and French forms, for the time elapsed from `when` to `now`.
// The language is a user-interface tag; anything but "ar" and "fr" answers in English.
// A moment in the future reads as just now.
QString relativeTimeText(const QDateTime &when, const QString &language, const QDateTime &now);

// The time-ago text for the views, in the user-interface language the home frame keeps here.
class RelativeTime : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    // Needs a parent so QML uses create() rather than making its own instance.
    explicit RelativeTime(QObject *parent)
        : QObject(parent)
    {
    }

    static RelativeTime *instance();
    static RelativeTime *create(QQmlEngine *, QJSEngine *);

    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    Q_INVOKABLE QString relativeTimeText(const QDateTime &when) const;
    // The same in `language`, empty for none. A binding that passes RelativeTime.language
    // is evaluated again when the language changes.
    Q_INVOKABLE QString timeAgo(const QDateTime &when, const QString &language) const;

signals:
    void languageChanged();

private:
    QString m_language = QStringLiteral("en");
};

} // namespace kavorlent
