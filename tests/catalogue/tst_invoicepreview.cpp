/*
 * Checks what InvoiceDocuments::build() returns for an invoice record, and for objects that are
 * not one. The built document is rendered to PDF and read back as text, so the checks are on
 * printed words. The shop's name reaches the page through StoreInfoProvider, a shared instance:
 * the test saves a name there, builds, saves another and builds again.
 */
#include "invoicedocument.h"
#include "invoicedocuments.h"
#include "pdfcheck.h"
#include "records.h"
#include "storeinfoprovider.h"
#include "supplierinvoicerecord.h"
#include "temporarydatabase.h"
#include "testhome.h"

#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

// The document the invoice preview asks for: built from the invoice as it is at that
// moment and the shop record StoreInfoProvider holds then.
class TestInvoicePreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void documentFollowsTheShopRecordAndIgnoresPayments();
    void noInvoiceGivesNoDocument();

private:
    // Held by the test object so that the database outlasts each single test.
    std::unique_ptr<TemporaryDatabase> store;
};

void TestInvoicePreview::initTestCase()
{
    temporaryHome();
    store = std::make_unique<TemporaryDatabase>();
}

namespace {

// Gives the document's printed text on one line. A null document gives an empty string, so a
// comparison fails instead of crashing.
QString documentText(PrintableDocument *document)
{
    return document ? pdfText(renderPdf(*document->document(), QString())).simplified() : QString();
}

} // namespace

void TestInvoicePreview::documentFollowsTheShopRecordAndIgnoresPayments()
{
    // The test keeps its own pointer to the invoice handed to the record, to change the payment
    // between the two builds.
    auto invoice = std::make_shared<RecepieCollection>();
    invoice->name = QStringLiteral("0c8d5b7e-1f2a-4b3c-9d4e-5f6a7b8c9d0e");
    invoice->totalPrice = 499.99;
    BillingItemCollection sugar;
    sugar.barCode = QStringLiteral("123");
    sugar.name = QStringLiteral("Sugar");
    sugar.price = 150.0;
    sugar.quantity = 3;
    invoice->products.add(sugar);
    SupplierInvoiceRecord record(invoice);

    StoreInfoProvider *shop = StoreInfoProvider::instance();
    QCOMPARE(shop->updateStoreInfo(QStringLiteral("Corner Shop"), QString(), QString()),
        StoreInfoProvider::Saved);
    InvoiceDocuments documents;
    // build() returns a plain pointer; the caller takes ownership.
    std::unique_ptr<PrintableDocument> first(documents.build(&record));
    QVERIFY(first);
    QCOMPARE(first->pageCount(), 1);
    // A4 is about 595.28 x 841.89 points, which toSize() rounds to 595 x 842.
    QCOMPARE(first->pageSize().toSize(), QSize(595, 842));
    const QString before = documentText(first.get());
    QVERIFY2(before.startsWith(QLatin1String("Corner Shop INVOICE Invoice Id: "
                                             "0c8d5b7e-1f2a-4b3c-9d4e-5f6a7b8c9d0e")),
        qPrintable(before));
    QVERIFY(before.contains(QLatin1String("123 Sugar 150.0 3 450.0")));

    // Paying on the invoice changes nothing on paper; renaming the shop does, next build.
    invoice->amountPaid = 300;
    QCOMPARE(shop->updateStoreInfo(QStringLiteral("Grand Shop"), QString(), QString()),
        StoreInfoProvider::Saved);
    std::unique_ptr<PrintableDocument> second(documents.build(&record));
    QVERIFY(second);
    // The expected text is the first one with only the name replaced, so a payment of 300 showing
    // up anywhere would fail here.
    QCOMPARE(documentText(second.get()),
        QString(before).replace(QLatin1String("Corner Shop"), QLatin1String("Grand Shop")));
}

void TestInvoicePreview::noInvoiceGivesNoDocument()
{
    InvoiceDocuments documents;
    // Must come before the call that warns, and covers one message, hence once per build(). It is
    // a check too: Qt Test fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "invoice document: no invoice given");
    QVERIFY(!documents.build(nullptr));
    // A QObject that is no invoice record is refused just as null is.
    QObject other;
    QTest::ignoreMessage(QtWarningMsg, "invoice document: no invoice given");
    QVERIFY(!documents.build(&other));
}

QTEST_MAIN(TestInvoicePreview)
#include "tst_invoicepreview.moc"
