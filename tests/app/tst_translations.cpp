// Every text the sources look up must be in each language's translation file.
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <utility>

namespace {

// The macro must expand to a string literal without a trailing slash: initTestCase cuts this
// length plus one character off each path to make it relative.
const QString sourceDir = QStringLiteral(KAVORLENT_SOURCE_DIR);
// Each entry is both the name of a translation file, as in ar.json, and the name of a test row.
const QStringList languages { QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("fr") };

// A string token holds the text between its quotes with escapes already resolved, while a raw
// string's text is kept as written. Punctuation is one character per token, so an arrow gives two.
// The line is the one the token starts on.
struct Token {
    enum Kind { Identifier, String, Punctuation } kind;
    QString text;
    int line;
};

QChar unescape(const QString &text, qsizetype &i)
{
    const QChar c = text.at(i);
    auto hex = [&](int digits) {
        bool ok = false;
        const uint value = text.mid(i + 1, digits).toUInt(&ok, 16);
        // Without valid digits the letter stands for itself and i stays put, so the characters
        // after it are read as ordinary text.
        if (!ok)
            return c;
        i += digits;
        return QChar(char16_t(value));
    };
    switch (c.unicode()) {
    case 'n':
        return QLatin1Char('\n');
    case 't':
        return QLatin1Char('\t');
    case 'r':
        return QLatin1Char('\r');
    case '0':
        return QChar(0);
    case 'u':
        return hex(4);
    case 'x':
        return hex(2);
    default:
        return c; // \" \' \\ and the rest stand for themselves
    }
}

// Splits a C++ or QML/JavaScript source into identifiers, string literals and
// punctuation, dropping comments, so text inside comments or other strings is never
// taken for a lookup.
QList<Token> tokenize(const QString &text)
{
    // One pass from front to back, where each branch moves i past what it has read. The order of
    // the branches matters: comments are tested before punctuation would take their slash, and raw
    // strings before the identifier branch would take their R.
    QList<Token> tokens;
    int line = 1;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            // The newline itself is left for the next round, which counts it.
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            // The search starts after the opening two characters, so the star of the opening
            // cannot also serve as the closing one. A comment that never closes runs to the end of
            // the text.
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += text.mid(i, stop - i).count(QLatin1Char('\n'));
            i = stop;
        } else if (text.mid(i, 2) == QLatin1String("R\"")) {
            // A C++ raw string: nothing inside it is a lookup.
            const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
            // The closing mark is built from whatever stands between the quote and the bracket: a
            // raw string opened with R"js( ends at )js" and not at an earlier )".
            const QString delimiter
                = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype close = text.indexOf(delimiter, open);
            const qsizetype stop = close < 0 ? n : close + delimiter.size();
            // The token is added before the line count moves on, so it carries the line where the
            // string starts.
            tokens.append({ Token::String, text.mid(open + 1, close - open - 1), line });
            line += text.mid(i, stop - i).count(QLatin1Char('\n'));
            i = stop;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            QString value;
            // A string can run over several lines and move the count, so its first line is kept
            // for the token.
            const int startLine = line;
            ++i;
            while (i < n && text.at(i) != c) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    ++i;
                    // A backslash at the end of a line joins the two lines: the line is counted
                    // but adds nothing to the value.
                    if (text.at(i) == QLatin1Char('\n'))
                        ++line; // line continuation
                    else
                        value += unescape(text, i);
                } else {
                    if (text.at(i) == QLatin1Char('\n'))
                        ++line;
                    value += text.at(i);
                }
                ++i;
            }
            // Steps over the closing quote. For a string left open i ends beyond the text, which
            // simply ends the outer loop.
            ++i;
            tokens.append({ Token::String, value, startLine });
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            // Reading the whole word at once is what keeps ptr or attr from being taken for tr.
            // Numbers come out as identifiers too, which does no harm since no lookup name is a
            // number.
            const qsizetype start = i;
            while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_')))
                ++i;
            tokens.append({ Token::Identifier, text.mid(start, i - start), line });
        } else {
            tokens.append({ Token::Punctuation, QString(c), line });
            ++i;
        }
    }
    return tokens;
}

// The line is where the call's name stands, or for a key property where the literal stands, and is
// used in the fault messages.
struct Lookup {
    QString key;
    int line;
};

// The translation calls whose first argument is the key, and those whose key
// follows a context argument.
const QSet<QString> keyFirst { QStringLiteral("qsTr"), QStringLiteral("tr"),
    QStringLiteral("QT_TR_NOOP") };
// A name belongs in one of these two sets only, since contextFirst is tested first and moves the
// key two tokens further on.
const QSet<QString> contextFirst { QStringLiteral("qsTranslate"), QStringLiteral("translate"),
    QStringLiteral("QT_TRANSLATE_NOOP") };

// QML properties whose value is a translation key that the receiving element looks up.
const QSet<QString> keyProperties { QStringLiteral("noteText") };

QList<Lookup> extractLookups(const QString &text)
{
    const QList<Token> tokens = tokenize(text);
    // A position past the last token gives false, so the look-ahead below needs no bounds checks.
    // Leaving out the value accepts any token of that kind.
    auto is = [&](qsizetype at, Token::Kind kind, const QString &value = {}) {
        return at < tokens.size() && tokens[at].kind == kind
            && (value.isEmpty() || tokens[at].text == value);
    };
    QList<Lookup> lookups;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Identifier && keyProperties.contains(tokens[i].text)
            && is(i + 1, Token::Punctuation, QStringLiteral(":"))) {
            // Each literal of a one-line binding that stands whole (not joined to other
            // text with +, not an argument of a call) is a key; empty texts mean "no key".
            for (qsizetype at = i + 2; at < tokens.size() && tokens[at].line == tokens[i].line
                 && !is(at, Token::Punctuation, QStringLiteral(";"))
                 && !is(at, Token::Punctuation, QStringLiteral("}"));
                 ++at) {
                // In noteText: editing ? "A " : "A" the literals follow ? and : and both are kept.
                // In qsTr("Max") + " " + n the first follows a bracket and the second a plus, so
                // neither is taken here. A literal followed by a dot, such as one with .arg(), is
                // skipped as well.
                if (tokens[at].kind == Token::String && !tokens[at].text.isEmpty()
                    && !is(at - 1, Token::Punctuation, QStringLiteral("+"))
                    && !is(at - 1, Token::Punctuation, QStringLiteral("("))
                    && !is(at - 1, Token::Punctuation, QStringLiteral(","))
                    && !is(at + 1, Token::Punctuation, QStringLiteral("+"))
                    && !is(at + 1, Token::Punctuation, QStringLiteral(".")))
                    lookups.append({ tokens[at].text, tokens[at].line });
            }
            // Only the property name is passed over, not the binding, so a qsTr call inside the
            // binding is still found by the later rounds.
            continue;
        }
        // What stands before the name does not matter, so QObject::tr( and this->tr( are both
        // found through their last word.
        if (tokens[i].kind != Token::Identifier
            || !is(i + 1, Token::Punctuation, QStringLiteral("(")))
            continue;
        qsizetype at = i + 2;
        if (contextFirst.contains(tokens[i].text)) {
            // The context must be a literal followed by a comma, which rules out other functions
            // of the same name: in translate(10, 20) the first argument is not a string. In
            // QT_TRANSLATE_NOOP("Ctx", "Sales") the key is then two tokens after the context.
            if (!is(at, Token::String) || !is(at + 1, Token::Punctuation, QStringLiteral(",")))
                continue;
            at += 2;
        } else if (!keyFirst.contains(tokens[i].text)) {
            continue;
        }
        if (!is(at, Token::String))
            continue; // a computed key; its literal is marked elsewhere with QT_TR_NOOP
        QString key = tokens[at].text;
        // Adjacent literals (C++) and literals joined with + (QML) make one key.
        for (++at;;) {
            if (is(at, Token::String)) {
                key += tokens[at++].text;
            } else if (is(at, Token::Punctuation, QStringLiteral("+"))
                && is(at + 1, Token::String)) {
                key += tokens[at + 1].text;
                at += 2;
            } else {
                break;
            }
        }
        // The key counts only when the argument ends here. With "x" + name the loop stops at the
        // plus, and half a key would be reported as missing, so nothing is added.
        if (is(at, Token::Punctuation, QStringLiteral(")"))
            || is(at, Token::Punctuation, QStringLiteral(",")))
            lookups.append({ key, tokens[i].line });
    }
    return lookups;
}

// Placeholders such as %1 or %n must survive translation, or .arg() fills the wrong text.
QStringList placeholders(const QString &text)
{
    // Finds %1, %L1 and %n. A bare percent sign, as in "50%", is no placeholder, and %10 is
    // matched whole.
    static const QRegularExpression pattern(QStringLiteral("%(L?\\d+|n)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    // Sorting lets a translation use its placeholders in another order. Repeats are kept, so using
    // %1 twice where the key has it once is a difference.
    found.sort();
    return found;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void extractorFindsLookups_data();
    void extractorFindsLookups();
    void everyLookedUpTextIsTranslated_data();
    void everyLookedUpTextIsTranslated();
    void filesAgreeWithEachOther();

private:
    // Parsed files by language. This and the lookups are filled once by initTestCase and then only
    // read by the tests.
    QHash<QString, QJsonObject> m_files;
    QList<std::pair<QString, Lookup>> m_lookups; // source file, lookup
};

void TestTranslations::initTestCase()
{
    // A failure here makes Qt Test skip the tests that follow, so an unreadable file is reported
    // once with its path instead of as a long list of missing texts.
    for (const QString &language : languages) {
        const QString path
            = sourceDir + QStringLiteral("/assets/translations/%1.json").arg(language);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly),
            qPrintable(path + QStringLiteral(": ") + file.errorString()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError,
            qPrintable(path + QStringLiteral(": ") + error.errorString()
                + QStringLiteral(" at offset ") + QString::number(error.offset)));
        QVERIFY2(document.isObject(),
            qPrintable(path + QStringLiteral(" does not hold one JSON object")));
        m_files.insert(language, document.object());
    }

    const QStringList patterns { QStringLiteral("*.qml"), QStringLiteral("*.js"),
        QStringLiteral("*.mjs"), QStringLiteral("*.cpp"), QStringLiteral("*.h"),
        QStringLiteral("*.hpp") };
    QDirIterator it(
        sourceDir + QStringLiteral("/src"), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // Cuts off the source folder and the slash after it, which leaves a path such as src/...
        // for the messages.
        const QString relative = path.mid(sourceDir.size() + 1);
        for (const Lookup &lookup : extractLookups(QString::fromUtf8(file.readAll())))
            m_lookups.append({ relative, lookup });
    }
}

void TestTranslations::extractorFindsLookups_data()
{
    // The column names must match those fetched in extractorFindsLookups.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("keys");

    // The conversion is from UTF-8 because some keys hold accented letters or a long dash.
    auto keys = [](std::initializer_list<const char *> list) {
        QStringList result;
        for (const char *key : list)
            result.append(QString::fromUtf8(key));
        return result;
    };
    // The js delimiter is needed because these snippets contain a quote followed by a bracket and
    // the reverse, which could end a plain raw string too early.
    QTest::newRow("qml double quotes")
        << R"js(text: qsTr("Load more Data"))js" << keys({ "Load more Data" });
    QTest::newRow("qml single quotes")
        << R"js(text: qsTr('Supplier\'s Name'))js" << keys({ "Supplier's Name" });
    QTest::newRow("escaped quote") << R"js(qsTr("say \"hi\""))js" << keys({ "say \"hi\"" });
    QTest::newRow("leading and trailing blanks")
        << R"js(qsTr(" DA") + qsTr("Qty: "))js" << keys({ " DA", "Qty: " });
    QTest::newRow("with arg") << R"js(qsTr("Max Amount is") + " " + x; qsTr("%1 left").arg(n))js"
                              << keys({ "Max Amount is", "%1 left" });
    QTest::newRow("qml literals joined")
        << R"js(qsTr("a long " + "text"))js" << keys({ "a long text" });
    // An ordinary literal is used so that \n becomes a real line break between the two parts.
    QTest::newRow("c++ adjacent literals") << "tr(\"one \"\n   \"key\")" << keys({ "one key" });
    QTest::newRow("c++ member and static tr")
        << R"js(QObject::tr("A"); this->tr("B"))js" << keys({ "A", "B" });
    QTest::newRow("marked for later lookup")
        << R"js(QT_TR_NOOP("Zakat"), QT_TRANSLATE_NOOP("Ctx", "Sales"))js"
        << keys({ "Zakat", "Sales" });
    QTest::newRow("context first")
        << R"js(qsTranslate("Ctx", "Paid"); QCoreApplication::translate("C", "Unpaid", nullptr))js"
        << keys({ "Paid", "Unpaid" });
    QTest::newRow("unicode escape") << R"js(qsTr("\u00e9t\u00e9"))js" << keys({ "été" });
    QTest::newRow("non-ascii text")
        << R"js(qsTr("— Surah Al-Baqarah, 2:261"))js" << keys({ "— Surah Al-Baqarah, 2:261" });
    QTest::newRow("line comment") << "// qsTr(\"gone\")\nqsTr(\"kept\")" << keys({ "kept" });
    QTest::newRow("block comment") << "/* qsTr(\"gone\") */ qsTr(\"kept\")" << keys({ "kept" });
    QTest::newRow("inside another string")
        << R"js(x = "qsTr(\"gone\")"; y = 'tr("gone")')js" << keys({});
    // The first three names merely end in tr, and the last has the right name but no text as its
    // context.
    QTest::newRow("other functions ending in tr")
        << R"js(ptr("a"); attr("b"); str("c"); translate(10, 20))js" << keys({});
    QTest::newRow("computed key") << R"js(qsTr(modelData.label); qsTr(prefix + "x"))js" << keys({});
    QTest::newRow("key property") << R"js(noteText: "Should be at 9 Digits")js"
                                  << keys({ "Should be at 9 Digits" });
    QTest::newRow("key property choice")
        << "noteText: editing ? \"A \" : \"A\"\nnoteText: \"\"" << keys({ "A ", "A" });
    QTest::newRow("key property composed")
        << R"js(noteText: qsTr("Max") + " " + n + " "; other: "x")js" << keys({ "Max" });
    QTest::newRow("raw string") << "R\"(qsTr(\"gone\"))\"; tr(\"kept\")" << keys({ "kept" });
}

void TestTranslations::extractorFindsLookups()
{
    QFETCH(QString, source);
    QFETCH(QStringList, keys);
    QStringList found;
    for (const Lookup &lookup : extractLookups(source))
        found.append(lookup.key);
    // The lists are compared in order and with repeats, so a key found twice or out of turn fails
    // as well.
    QCOMPARE(found, keys);
}

void TestTranslations::everyLookedUpTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::everyLookedUpTextIsTranslated()
{
    QFETCH(QString, language);
    // A language that was not loaded gives an empty object, so its texts would be reported as
    // missing rather than pass.
    const QJsonObject &file = m_files.value(language);
    QStringList faults;
    QSet<QString> reported;
    for (const auto &[source, lookup] : m_lookups) {
        // A faulty key is reported once, at the first place that looks it up, however often the
        // sources use it.
        if (reported.contains(lookup.key))
            continue;
        // An absent key gives an undefined value, while a null in the file is defined but not a
        // string, so the first counts as missing and the second as empty.
        const QJsonValue value = file.value(lookup.key);
        QString fault;
        if (value.isUndefined())
            fault = QStringLiteral("missing");
        else if (!value.isString() || value.toString().trimmed().isEmpty())
            fault = QStringLiteral("empty");
        if (fault.isEmpty())
            continue;
        reported.insert(lookup.key);
        // The four texts go into one arg call, which fills the places in a single pass. With
        // chained calls a %1 inside the key would be taken for a place to fill.
        faults.append(QStringLiteral("  %1 \"%2\" (%3:%4)")
                          .arg(fault, lookup.key, source, QString::number(lookup.line)));
    }
    QVERIFY2(faults.isEmpty(),
        qPrintable(
            QStringLiteral("%1.json lacks %2 looked-up text(s):\n%3")
                .arg(language, QString::number(faults.size()), faults.join(QLatin1Char('\n')))));
}

void TestTranslations::filesAgreeWithEachOther()
{
    QStringList faults;
    QSet<QString> allKeys;
    for (const QJsonObject &file : std::as_const(m_files))
        for (const QString &key : file.keys())
            allKeys.insert(key);
    // A set has no fixed order, so the keys are sorted to give the same message on each run.
    QStringList sorted(allKeys.begin(), allKeys.end());
    sorted.sort();
    for (const QString &key : std::as_const(sorted)) {
        for (const QString &language : languages) {
            // The key is itself the source text, so its placeholders are the measure for every
            // language, English included. For the key "%1 left" a translation without %1 gives an
            // empty list against one entry and is reported.
            const QJsonValue value = m_files.value(language).value(key);
            if (value.isUndefined())
                faults.append(QStringLiteral("  %1.json lacks \"%2\"").arg(language, key));
            else if (!value.isString() || value.toString().trimmed().isEmpty())
                faults.append(
                    QStringLiteral("  %1.json has no text for \"%2\"").arg(language, key));
            else if (placeholders(value.toString()) != placeholders(key))
                faults.append(QStringLiteral("  %1.json changes the placeholders of \"%2\"")
                                  .arg(language, key));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
