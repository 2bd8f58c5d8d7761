/*
 * Keeps one message for the whole application and takes it down again through a single-shot timer.
 * show() stores the text, raises the shown flag and starts the timer; its timeout runs hide(),
 * which lowers the flag but leaves the text in place.
 */
#include "shortmessage.h"

#include <QCoreApplication>
#include <QPointer>

namespace kavorlent {

ShortMessage::ShortMessage(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(durationMs);
    connect(&m_timer, &QTimer::timeout, this, &ShortMessage::hide);
}

ShortMessage *ShortMessage::instance()
{
    // Owned by the application, so its timer goes before the event loop does.
    static QPointer<ShortMessage> message;
    if (!message)
        message = new ShortMessage(QCoreApplication::instance());
    return message;
}

ShortMessage *ShortMessage::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ShortMessage::setDuration(int milliseconds)
{
    milliseconds = qMax(0, milliseconds);
    if (m_timer.interval() == milliseconds)
        return;
    m_timer.setInterval(milliseconds);
    emit durationChanged();
}

void ShortMessage::show(const QString &text)
{
    if (m_text != text) {
        m_text = text;
        emit textChanged();
    }
    setShown(true);
    // Starting a running timer begins its interval again: with 4000 ms, a second show() at 3 s
    // keeps the message up until 7 s, even for the same text.
    m_timer.start();
}

void ShortMessage::hide()
{
    m_timer.stop();
    setShown(false);
}

void ShortMessage::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

} // namespace kavorlent
