#include "barcodelabel.h"
#include "code128.h"
#include "pdfcheck.h"

#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

class TestBarcodeLabel : public QObject {
    Q_OBJECT

private slots:
    void labelText_data();
    void labelText();
    void encodable_data();
    void encodable();
    void labelPdfRoundTrip_data();
    void labelPdfRoundTrip();
    void unencodableCodeGivesNoLabel();
};

void TestBarcodeLabel::labelText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole price keeps .0") << "Milk 1L" << 150.0 << "Milk 1L || prix: 150.0DA";
    QTest::newRow("fraction") << "Sugar" << 12.5 << "Sugar || prix: 12.5DA";
    QTest::newRow("zero") << "Free" << 0.0 << "Free || prix: 0.0DA";
    QTest::newRow("empty name") << "" << 49.99 << " || prix: 49.99DA";
}

void TestBarcodeLabel::labelText()
{
    QFETCH(QString, name);
    QFETCH(double, price);
    QFETCH(QString, expected);
    QCOMPARE(barcodeLabelText(name, price), expected);
}

void TestBarcodeLabel::encodable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("generated product code") << "3f2a9c1e-7b4d-4" << true;
    QTest::newRow("digits") << "6131234567890" << true;
    QTest::newRow("Latin-1 letter") << QString::fromUtf8("café") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Arabic") << QString::fromUtf8("حليب") << false;
    QTest::newRow("emoji") << QString::fromUtf8("milk \xF0\x9F\xA5\x9B") << false;
    QTest::newRow("far too long") << QString(300, QLatin1Char('A')) << false;
}

void TestBarcodeLabel::encodable()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    const Code128 symbol = Code128::encode(code);
    QCOMPARE(symbol.isValid(), valid);
    if (valid) {
        // Start, data and check symbols of 11 modules each, and the 13-module stop.
        QVERIFY(symbol.moduleCount() >= 11 + 11 + 13);
        QCOMPARE(qRound(symbol.moduleCount()) % 11, 2);
        QVERIFY(!symbol.bars().isEmpty());
    } else {
        QVERIFY(!symbol.error().isEmpty());
    }
}

void TestBarcodeLabel::labelPdfRoundTrip_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::newRow("generated code") << "3f2a9c1e-7b4d-4"
                                    << "Milk 1L" << 150.0;
    QTest::newRow("short code") << "123"
                                << "Sugar" << 12.5;
    QTest::newRow("EAN digits") << "6131234567890"
                                << "Couscous 1kg" << 220.0;
}

void TestBarcodeLabel::labelPdfRoundTrip()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(double, price);

    const QByteArray pdf = buildBarcodeLabelPdf({ code, name, price });
    QVERIFY(pdf.startsWith("%PDF-"));

    const QList<QSizeF> pages = pdfPageSizes(pdf);
    QCOMPARE(pages.size(), 1);
    // PDF pages made by Qt measure whole points: 40 x 20 mm to the nearest point.
    QVERIFY2(qAbs(pages[0].width() - barcodelabel::pageWidth) <= 0.5,
        qPrintable(QString::number(pages[0].width())));
    QVERIFY2(qAbs(pages[0].height() - barcodelabel::pageHeight) <= 0.5,
        qPrintable(QString::number(pages[0].height())));

    QCOMPARE(decodeBarcodes(pdf), QStringList { code });
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(text.contains(barcodeLabelText(name, price)), qPrintable(text));
    QVERIFY2(text.contains(code), qPrintable(text));
}

void TestBarcodeLabel::unencodableCodeGivesNoLabel()
{
    QVERIFY(!makeBarcodeLabelDocument({ QString::fromUtf8("حليب"), QStringLiteral("Milk"), 150 }));
    QVERIFY(buildBarcodeLabelPdf({ QString(), QStringLiteral("Milk"), 150 }).isEmpty());
}

QTEST_MAIN(TestBarcodeLabel)
#include "tst_barcodelabel.moc"
