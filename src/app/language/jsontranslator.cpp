/*
 * Loads one language's texts from JSON into a hash and answers Qt's lookups from it. The lookup
 * goes by source text alone, so the same wording gets the same translation in every context.
 */
#include "jsontranslator.h"

#include "applog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace kavorlent {

bool JsonTranslator::loadFile(const QString &path)
{
    // Cleared before the file is opened, so a failed load leaves no texts of the previous
    // language, and misses are logged afresh for the new one.
    m_texts.clear();
    m_reportedMisses.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "cannot read translation file" << path << file.errorString();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcApp) << "translation file" << path
                         << "is not a JSON object:" << error.errorString();
        return false;
    }
    const QJsonObject texts = document.object();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        // An entry that is not a string is skipped with a warning; the rest of the file still
        // loads.
        if (it.value().isString())
            m_texts.insert(it.key(), it.value().toString());
        else
            qCWarning(lcApp) << "translation of" << it.key() << "in" << path << "is not a text";
    }
    return true;
}

namespace {

// Qt asks every translator for its own texts too (QDialogButtonBox, QQmlImportDatabase, ...);
// their misses are expected and not worth a warning.
bool isQtContext(const char *context)
{
    // The order of the tests keeps null and empty contexts from being read too far.
    // "QDialogButtonBox" matches, "Quantity" does not.
    return context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
}

} // namespace

QString JsonTranslator::translate(
    const char *context, const char *sourceText, const char *, int) const
{
    const QString key = QString::fromUtf8(sourceText);
    const auto found = m_texts.constFind(key);
    if (found != m_texts.cend())
        return found.value();
    if (!key.isEmpty() && !isQtContext(context) && !m_reportedMisses.contains(key)) {
        m_reportedMisses.insert(key);
        qCWarning(lcApp) << "no translation for" << key << "in" << context;
    }
    // An empty answer makes Qt show the text as it stands.
    return QString();
}

} // namespace kavorlent
