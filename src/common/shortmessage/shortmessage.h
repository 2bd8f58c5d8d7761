#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace kavorlent {

// The short message at the bottom of the window. Any page (or C++ holder) calls show();
// the message bar placed in the window shows `text` while `shown` is true, four seconds.
class ShortMessage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    // How long a message stays, in milliseconds; tests shorten it.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)

public:
    static constexpr int durationMs = 4000;

    // Needs a parent so QML uses create() rather than making its own instance.
    explicit ShortMessage(QObject *parent);

    static ShortMessage *instance();
    static ShortMessage *create(QQmlEngine *, QJSEngine *);

    QString text() const { return m_text; }
    bool isShown() const { return m_shown; }
    int duration() const { return m_timer.interval(); }
    void setDuration(int milliseconds);

    // A new message replaces the one shown and gets its own full duration.
    Q_INVOKABLE void show(const QString &text);
    Q_INVOKABLE void hide();

signals:
    void textChanged();
    void shownChanged();
    void durationChanged();

private:
    void setShown(bool shown);

    QString m_text;
    bool m_shown = false;
    QTimer m_timer;
};

} // namespace kavorlent
