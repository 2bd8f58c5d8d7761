#pragma once

#include <QHash>
#include <QSet>
#include <QTranslator>

namespace kavorlent {

// Looks texts up by their English wording in one language's JSON file
// ({"English text": "translation", ...}). A text the file lacks is shown as it
// stands, and the first miss of each text is logged.
class JsonTranslator : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    // Replaces the texts with those of the file; false (and no texts) when it
    // cannot be read or is not one JSON object of texts.
    bool loadFile(const QString &path);

    QString translate(const char *context, const char *sourceText,
        const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> m_texts;
    mutable QSet<QString> m_reportedMisses;
};

} // namespace kavorlent
