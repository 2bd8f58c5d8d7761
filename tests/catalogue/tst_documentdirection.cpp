#include "barcodelabel.h"
#include "invoicedocument.h"
#include "pdfcheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

// The documents' texts are fixed and read left to right: the program's language (Arabic
// sets a right-to-left layout on the whole application) must not reorder them, and each
// name reads in the direction of its own first letter, on paper and in the preview alike.
class TestDocumentDirection : public QObject {
    Q_OBJECT

private slots:
    void invoiceReadsAlikeInEveryLanguage();
    void labelReadsAlikeInEveryLanguage_data();
    void labelReadsAlikeInEveryLanguage();
};

namespace {

const QString yaourt = QStringLiteral("3 x Yaourt nature.");
const QString arabicMilk = QString::fromUtf8("حليب طازج");
const QString mixedMilk = QString::fromUtf8("Lait حليب bio");
const QString arabicFirstMilk = QString::fromUtf8("حليب Lait 2L");
// Wraps in the name column, and ends with punctuation.
const QString creme = QStringLiteral("Crème fraîche épaisse pasteurisée à froid 1L bio.");

// Builds with the application laid out in the given direction, as the program in English
// (left to right) or in Arabic (right to left) does.
template<typename Build> auto withDirection(Qt::LayoutDirection direction, Build build)
{
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    const auto restore = qScopeGuard([before] { QGuiApplication::setLayoutDirection(before); });
    QGuiApplication::setLayoutDirection(direction);
    return build();
}

// The printed line holding a word, its words left to right (an Arabic word spelled as
// it reads).
QStringList lineOf(const QList<QStringList> &lines, const QString &word)
{
    for (const QStringList &line : lines) {
        if (line.contains(word))
            return line;
    }
    return {};
}

QString describe(const QList<PdfWord> &words)
{
    QStringList parts;
    for (const PdfWord &word : words)
        parts.append(QStringLiteral("%1@%2,%3").arg(word.text).arg(word.left).arg(word.bottom));
    return parts.join(QLatin1Char(' '));
}

// Same words at the same places, to a hundredth of a point.
void compareWords(const QList<PdfWord> &english, const QList<PdfWord> &arabic)
{
    QCOMPARE(arabic.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        QVERIFY2(arabic[i].text == english[i].text && qAbs(arabic[i].left - english[i].left) < 0.01
                && qAbs(arabic[i].bottom - english[i].bottom) < 0.01,
            qPrintable(describe(arabic) + QStringLiteral("\n  in English: ") + describe(english)));
    }
}

} // namespace

void TestDocumentDirection::invoiceReadsAlikeInEveryLanguage()
{
    InvoiceDocumentContent content;
    content.invoiceId = QStringLiteral("6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f");
    content.storeName = QString::fromUtf8("Épicerie du coin.");
    content.lines = { { QStringLiteral("123"), yaourt, 0.9, 3 },
        { QStringLiteral("456"), arabicMilk, 120, 2 }, { QStringLiteral("789"), mixedMilk, 95, 1 },
        { QStringLiteral("790"), arabicFirstMilk, 180, 1 },
        { QStringLiteral("791"), creme, 350, 1 } };
    content.date = QDate(2024, 1, 31);
    content.credit = invoiceCreditText();

    const auto build = [&content] { return makeInvoiceDocument(content); };
    const auto english = withDirection(Qt::LeftToRight, build);
    const auto arabic = withDirection(Qt::RightToLeft, build);
    const QByteArray englishPdf = renderPdf(*english, QString());
    const QByteArray arabicPdf = renderPdf(*arabic, QString());

    // As it should read, in English to begin with.
    const QList<QStringList> lines = pdfLines(englishPdf);
    QCOMPARE(lineOf(lines, QStringLiteral("Yaourt")),
        QStringList({ "123", "3", "x", "Yaourt", "nature.", "0.9", "3", "2.7" }));
    QCOMPARE(lineOf(lines, QStringLiteral("Épicerie")), QStringList({ "Épicerie", "du", "coin." }));
    // An Arabic name reads from the right in its cell: its first word stands rightmost.
    QCOMPARE(lineOf(lines, QStringLiteral("456")),
        QStringList({ "456", "طازج", "حليب", "120.0", "2", "240.0" }));
    // A Latin name with an Arabic word reads from the left, the Arabic word in its place.
    QCOMPARE(lineOf(lines, QStringLiteral("789")),
        QStringList({ "789", "Lait", "حليب", "bio", "95.0", "1", "95.0" }));
    // An Arabic name with Latin words reads from the right: the Latin words on its left.
    QCOMPARE(lineOf(lines, QStringLiteral("790")),
        QStringList({ "790", "Lait", "2L", "حليب", "180.0", "1", "180.0" }));
    // A wrapped name: each of its lines reads from the left, the period at the very end.
    const QStringList first = lineOf(lines, QStringLiteral("Crème"));
    QVERIFY2(first.size() >= 3 && first.at(1) == QStringLiteral("Crème"),
        qPrintable(first.join(QLatin1Char(' '))));
    const QStringList last = lineOf(lines, QStringLiteral("bio."));
    QVERIFY2(last.size() >= 3 && last.constLast() == QLatin1String("bio.")
            && last.at(last.size() - 2) == QLatin1String("1L")
            && !last.contains(QStringLiteral("Crème")),
        qPrintable(last.join(QLatin1Char(' '))));

    // And word for word, place for place, the same with the program in Arabic.
    compareWords(pdfWords(englishPdf), pdfWords(arabicPdf));
    QCOMPARE(pdfText(arabicPdf), pdfText(englishPdf));
    // The preview paints the page as the paper shows it.
    QCOMPARE(withDirection(Qt::RightToLeft, [&] { return renderPageImage(*arabic, 0, 1.5); }),
        withDirection(Qt::LeftToRight, [&] { return renderPageImage(*english, 0, 1.5); }));
}

void TestDocumentDirection::labelReadsAlikeInEveryLanguage_data()
{
    QTest::addColumn<QString>("name");
    // The label's words left to right as printed, those of an Arabic run right to left.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("digit first, cut")
        << QStringLiteral("3 x Yaourt nature.")
        << QStringList { "3", "x", "Yaourt", "na...", "||", "prix:", "0.9DA" };
    QTest::newRow("digit first, period last")
        << QStringLiteral("3 x Lait.") << QStringList { "3", "x", "Lait.", "||", "prix:", "0.9DA" };
    QTest::newRow("ends with punctuation")
        << QStringLiteral("Thé vert!") << QStringList { "Thé", "vert!", "||", "prix:", "0.9DA" };
    QTest::newRow("Arabic") << arabicMilk << QStringList { "طازج", "حليب", "||", "prix:", "0.9DA" };
    QTest::newRow("Latin then Arabic")
        << QString::fromUtf8("Lait حليب") << QStringList { "Lait", "حليب", "||", "prix:", "0.9DA" };
    QTest::newRow("Arabic then Latin")
        << QString::fromUtf8("حليب 1L") << QStringList { "1L", "حليب", "||", "prix:", "0.9DA" };
    QTest::newRow("Arabic, cut") << QString::fromUtf8("زيت زيتون بكر ممتاز من القبائل")
                                 << QStringList { "...", "بكر", "زيتون", "زيت", "||",
                                        "prix:", "0.9DA" };
}

void TestDocumentDirection::labelReadsAlikeInEveryLanguage()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const BarcodeLabel label { QStringLiteral("6131234567890"), name, 0.9 };
    const auto build = [&label] { return makeBarcodeLabelDocument(label); };
    const auto english = withDirection(Qt::LeftToRight, build);
    const auto arabic = withDirection(Qt::RightToLeft, build);
    QVERIFY(english && arabic);
    const QByteArray englishPdf = renderPdf(*english, QString());
    QCOMPARE(lineOf(pdfLines(englishPdf), QStringLiteral("prix:")), expected);
    compareWords(pdfWords(englishPdf), pdfWords(renderPdf(*arabic, QString())));
    QCOMPARE(withDirection(Qt::RightToLeft, [&] { return renderPageImage(*arabic, 0, 4); }),
        withDirection(Qt::LeftToRight, [&] { return renderPageImage(*english, 0, 4); }));

    // The dialog shows the very text of the label: a left-to-right line in any view that
    // takes a paragraph's direction from its text, an Arabic name isolated in its own.
    const QString text = fittedBarcodeLabelText(label);
    QVERIFY(!text.isRightToLeft());
    if (name.isRightToLeft())
        QVERIFY2(text.startsWith(QChar(0x2067)), qPrintable(text));
}

QTEST_MAIN(TestDocumentDirection)
#include "tst_documentdirection.moc"
