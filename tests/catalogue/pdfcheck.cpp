/*
 * Writes PDF bytes to a temporary file, runs a command-line tool over it and turns the tool's
 * output into text, words, sizes or barcode values. Each function that starts a tool keeps its own
 * temporary folder until the tool has finished; the folder is removed on return. Problems are
 * reported through QTest::qFail, which marks the running test as failed but does not leave it, so
 * the functions carry on and may return empty results. pdfLines starts no tool itself: it arranges
 * what pdfWords found into rows and joins right-to-left letters into words.
 */
#include "pdfcheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace kavorlent::test {

namespace {

// Runs a tool to its end; an absent tool or a failure fails the calling test.
QByteArray run(const QString &tool, const QStringList &arguments)
{
    // Looked up before starting, so that a missing tool gets its own message, apart from a tool
    // that ran and failed.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" is missing (run scripts/setup)")), __FILE__,
            __LINE__);
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // Not starting, running over a minute, crashing and a non-zero exit code all count as failure.
    // The wait comes first because the exit status and code mean something only once the process
    // has ended.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        QTest::qFail(qPrintable(tool + QStringLiteral(" failed: ")
                         + QString::fromLocal8Bit(process.readAllStandardError())),
            __FILE__, __LINE__);
        return {};
    }
    return process.readAllStandardOutput();
}

// The caller keeps dir alive until its tool has read the path. The file is closed, and so flushed,
// when this function returns, before a tool opens it.
QString writeTemporary(const QTemporaryDir &dir, const QByteArray &pdf)
{
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        QTest::qFail("cannot write the PDF to a temporary file", __FILE__, __LINE__);
    return path;
}

} // namespace

QString pdfText(const QByteArray &pdf, ArabicShapes shapes)
{
    QTemporaryDir dir;
    // The closing "-" among the tool's arguments sends the text to standard output instead of a
    // file.
    const QString path = writeTemporary(dir, pdf);
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") }));
    // Shaped Arabic comes back as presentation forms; compatibility folding gives the letters.
    QString folded
        = shapes == ArabicShapes::Fold ? text.normalized(QString::NormalizationForm_KC) : text;
    // Bidi marks, embeddings and isolates around runs are not part of the text.
    folded.remove(QRegularExpression(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return folded;
}

QList<PdfWord> pdfWords(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemporary(dir, pdf);
    const QString page = QString::fromUtf8(run(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), path, QStringLiteral("-") }));
    // Captures 1 to 4 are the left edge, the right edge, the bottom and the text; yMin has to
    // match but is not kept.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto match = word.globalMatch(page); match.hasNext();) {
        const auto m = match.next();
        // The text is the last capture but the first field of PdfWord, hence 4, 1, 2, 3.
        words.append({ m.captured(4).normalized(QString::NormalizationForm_KC),
            m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble() });
    }
    return words;
}

QList<QStringList> pdfLines(const QByteArray &pdf)
{
    QList<PdfWord> words = pdfWords(pdf);
    // Fonts differ in their boxes' tops (the fallback font of Arabic is taller): a line
    // is told by its words' bottoms.
    std::stable_sort(words.begin(), words.end(),
        [](const PdfWord &a, const PdfWord &b) { return a.bottom < b.bottom; });
    QList<QList<PdfWord>> rows;
    // Each word is measured against the first word of its row, not the one before, so small steps
    // cannot add up to a merged row: bottoms of 10, 11.5 and 12.5 give two rows, since 12.5 is 2.5
    // below 10.
    for (const PdfWord &word : words) {
        if (rows.isEmpty() || word.bottom - rows.last().constFirst().bottom > 2)
            rows.append(QList<PdfWord>());
        rows.last().append(word);
    }
    QList<QStringList> lines;
    for (QList<PdfWord> &row : rows) {
        // Only now sorted by left edge: the order by bottoms was needed to tell the rows apart.
        std::sort(row.begin(), row.end(),
            [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
        QStringList line;
        QStringList letters; // of a right-to-left word, left to right
        qreal lettersEnd = 0;
        // Closes the right-to-left word being gathered. Its letters came left to right, so
        // reversing them gives reading order. With nothing gathered it does nothing, so it can be
        // called at each possible word end.
        const auto endWord = [&] {
            if (letters.isEmpty())
                return;
            std::reverse(letters.begin(), letters.end());
            line.append(letters.join(QString()));
            letters.clear();
        };
        for (const PdfWord &word : std::as_const(row)) {
            if (word.text.isRightToLeft()) {
                // A gap over half a point starts a new word: after a letter ending at 14, one at
                // 14.2 joins it and one at 17 does not.
                if (!letters.isEmpty() && word.left - lettersEnd > 0.5)
                    endWord();
                letters.append(word.text);
                lettersEnd = word.right;
                continue;
            }
            // A left-to-right word ends the gathered one first, which keeps the line in printed
            // order.
            endWord();
            line.append(word.text);
        }
        // A row may end in a right-to-left word that nothing after it has closed.
        endWord();
        lines.append(line);
    }
    return lines;
}

QList<QSizeF> pdfPageSizes(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = writeTemporary(dir, pdf);
    // Given a page range, pdfinfo prints the size and rotation of each page on lines of their own,
    // which the two patterns below read.
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"),
            path }));
    QList<QSizeF> sizes;
    static const QRegularExpression sizeLine(
        QStringLiteral("^Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression rotationLine(
        QStringLiteral("^Page\\s+(\\d+) rot:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    // Sizes are appended in page order, so page n lands at index n - 1, where the rotation loop
    // looks for it.
    for (auto match = sizeLine.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        sizes.append(QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble()));
    }
    for (auto match = rotationLine.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        const int page = m.captured(1).toInt() - 1;
        // A quarter turn either way, 90 or 270, swaps width and height: 595 x 842 is shown as 842
        // x 595. 0 and 180 leave the size alone.
        if (page >= 0 && page < sizes.size() && m.captured(2).toInt() % 180 == 90)
            sizes[page].transpose();
    }
    return sizes;
}

QStringList decodeBarcodes(const QByteArray &pdf, int dpi)
{
    QTemporaryDir dir;
    const QString path = writeTemporary(dir, pdf);
    // The last argument is the start of the image names, which the page*.png filter below picks up
    // again.
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
            dir.filePath(QStringLiteral("page")) });
    QStringList pages;
    for (const QString &name :
        QDir(dir.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name))
        pages.append(dir.filePath(name));
    if (pages.isEmpty())
        return {};
    // zbarimg answers 4 when it finds no symbol: that is a result, not a failure.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Started here and not through run, which would fail the test on the exit code 4 explained
    // above.
    if (program.isEmpty()) {
        QTest::qFail("zbarimg is missing (run scripts/setup)", __FILE__, __LINE__);
        return {};
    }
    QProcess process;
    process.start(program, QStringList { QStringLiteral("--raw"), QStringLiteral("-q") } + pages);
    process.waitForFinished(60000);
    // With --raw each symbol is its bare data on a line, without the symbol type in front. No
    // symbol gives an empty list.
    QStringList found;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        found.append(line);
    return found;
}

} // namespace kavorlent::test
