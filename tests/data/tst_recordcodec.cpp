/*
 * Checks the binary record format by encoding typed records, comparing the bytes with hand-built
 * layouts and decoding them again. The helpers derive slot offsets from a schema and pass them to
 * its size estimate, write and read, so both directions agree on where a property sits. A record
 * is a two-byte static size, then fixed-width slots, then text entries that the text slots point
 * to by 24-bit offset from the record start. Other cases cover absent values, records with fewer
 * slots, damaged bytes and texts too large for those offsets.
 */
#include "schemas.h"

#include <QTest>

#include <cstring>
#include <tuple>

using namespace kavorlent;

namespace {

// Slots one after the other in property-id order, as a store assigns them to a
// new collection: the offsets the golden bytes below are written against.
template<class R> SlotOffsets packedOffsets()
{
    SlotOffsets offsets;
    // The first two bytes hold the static size, so slots start at 2.
    int at = 2;
    for (const auto &property : schemaOf<R>().properties) {
        offsets.push_back(at);
        at += slotWidth(property.info.type);
    }
    // One extra element closes the list: the end of the last slot, which is the static size. Three
    // text slots give 2, 5, 8 and then 11, so back() must not be taken for a property's slot.
    offsets.push_back(at);
    return offsets;
}

template<class R>
QByteArray encode(const R &record, const SlotOffsets &offsets = packedOffsets<R>())
{
    const qsizetype capacity = schemaOf<R>().estimateSize(record, offsets);
    // The non-zero filler exposes any byte the writer skips: an absent text slot must be written
    // as zeros, not left as it was.
    QByteArray buffer(capacity, '\xAA');
    RecordWriter writer(buffer.data(), capacity, offsets.back());
    schemaOf<R>().writeRecord(record, writer, offsets);
    // The estimate is an upper bound, so the unused tail is cut off before bytes are compared.
    return buffer.left(writer.size());
}

// The id is handed in separately because the record bytes don't contain it. Offsets are always the
// packed ones, so bytes encoded with other offsets can't be read back here.
template<class R> R decode(const QByteArray &bytes, qint64 id = 7)
{
    return schemaOf<R>().readRecord(id, RecordReader(bytes), packedOffsets<R>());
}

// Little-endian bytes of a number.
QByteArray le(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// Overwrites in place; the content must end within the existing bytes, or the array grows and
// later offsets shift.
void place(QByteArray &bytes, int at, const QByteArray &content)
{
    bytes.replace(at, content.size(), content);
}

// A text entry is a three-byte length, counted in UTF-8 bytes, followed by the text without a
// terminator.
QByteArray entry(const QByteArray &utf8)
{
    return le(quint64(utf8.size()), 3) + utf8;
}

} // namespace

class TestRecordCodec : public QObject {
    Q_OBJECT

private slots:
    void propertiesAreInNameOrder();
    void productWithoutOptionalTexts();
    void emptyOptionalRealIsTheNoValueNaN();
    void dateBeforeEpochIsNegative();
    void arabicTextIsSizedByCodeUnits();
    void slotsBeyondStaticSizeReadAbsent();
    void unknownPropertyIdFails();
    void malformedUtf8FailsTheRead();
    void textPastTheOffsetsIsRefused();
};

void TestRecordCodec::propertiesAreInNameOrder()
{
    // The shared numbering is in name order; fields of our own come after its last id.
    const auto names = [](const auto &schema) {
        QStringList list;
        for (const auto &property : schema.properties)
            list.append(
                QLatin1String(property.info.name.data(), qsizetype(property.info.name.size())));
        return list;
    };
    const QStringList purchase { "amountleftTobePaid", "clientId", "createdAt", "creditProfit",
        "discount", "identifier", "profit", "purchaseStatus", "totalAmount", "totalPriceWdiscount",
        "updatedAt", "paidAtCheckout" };
    const QStringList billingItem { "barCode", "dateAdded", "name", "price", "productId",
        "quantity", "updatedAt", "profit" };
    QCOMPARE(names(schemaOf<PurchaseCollection>()), purchase);
    QCOMPARE(names(schemaOf<BillingItemCollection>()), billingItem);
    // Only the ids before the added fields must be sorted. For purchases that is the first 11:
    // paidAtCheckout comes last although it sorts before profit, so comparing it too would fail.
    const auto check = [&](const auto &schema) {
        size_t shared = schema.properties.size();
        if (schema.name == "PurchaseCollection")
            shared = size_t(purchase.indexOf("paidAtCheckout"));
        else if (schema.name == "BillingItemCollection")
            shared = size_t(billingItem.indexOf("profit"));
        for (size_t i = 1; i < shared; ++i)
            QVERIFY2(schema.properties[i - 1].info.name < schema.properties[i].info.name,
                schema.name.data());
    };
    check(schemaOf<Product>());
    check(schemaOf<BillingItemCollection>());
    check(schemaOf<PurchaseCollection>());
    check(schemaOf<CreditCollection>());
    check(schemaOf<Supplier>());
    check(schemaOf<ClientCollection>());
    check(schemaOf<CategoryCollection>());
    check(schemaOf<ProfitCollection>());
    check(schemaOf<RecepieCollection>());
    check(schemaOf<ZakatCollection>());
    check(schemaOf<Worker>());
    check(schemaOf<WorkerAttendance>());
    check(schemaOf<CashierSession>());
    check(schemaOf<StoreCollection>());
}

void TestRecordCodec::productWithoutOptionalTexts()
{
    Product product;
    product.barCode = QStringLiteral("B1");
    product.dateAdded = DateTime::fromMicrosecondsSinceEpoch(1706709909123456);
    product.name = QStringLiteral("Thé");
    product.priceBought = 10.0;
    product.priceSelling = 12.5;
    product.profit = 0.0;
    product.quantity = 42;
    product.supplierName = QStringLiteral("Ali");
    product.updatedAt = DateTime::fromMicrosecondsSinceEpoch(1);

    // Slots: barCode 2, dateAdded 5, description 13, name 16, picture 19, priceBought 22,
    // priceSelling 30, profit 38, profitHistory 46, quantity 49, supplierName 57,
    // updatedAt 60; static size 68.
    QByteArray expected(68, '\0');
    place(expected, 0, le(68, 2));
    // Text entries follow in property order: "B1" at 68 takes 3 + 2 bytes, "Thé" at 73 takes 3 +
    // 4, which puts "Ali" at 80. The slots at 13, 19 and 46 stay zero, which marks an absent text.
    place(expected, 2, le(68, 3));
    place(expected, 5, le(1706709909123456, 8));
    place(expected, 16, le(73, 3));
    place(expected, 22, QByteArray::fromHex("0000000000002440"));
    place(expected, 30, QByteArray::fromHex("0000000000002940"));
    place(expected, 49, le(42, 8));
    place(expected, 57, le(80, 3));
    place(expected, 60, le(1, 8));
    expected += entry("B1") + entry("Th\xc3\xa9") + entry("Ali");

    const QByteArray bytes = encode(product);
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // The estimate allows three bytes per UTF-16 code unit, giving 101 here against 86 bytes
    // written.
    QCOMPARE(schemaOf<Product>().estimateSize(product, packedOffsets<Product>()),
        68 + (3 + 6) + (3 + 9) + (3 + 9));

    Product read = decode<Product>(bytes, 5);
    QCOMPARE(read.id.value(), 5);
    QCOMPARE(read.name, product.name);
    QCOMPARE(read.description, std::nullopt);
    QCOMPARE(read.picture, std::nullopt);
    QCOMPARE(read.profitHistory, std::nullopt);
    QCOMPARE(read.dateAdded, product.dateAdded);
    QCOMPARE(read.priceSelling, 12.5);
    QCOMPARE(read.quantity, 42);
}

void TestRecordCodec::emptyOptionalRealIsTheNoValueNaN()
{
    CategoryCollection category;
    category.name = QStringLiteral("Tea");
    const QByteArray bytes = encode(category);
    // categoryProfit sorts first, so its slot is at 2. The empty value is one exact NaN bit
    // pattern, compared as bytes because NaN never equals itself.
    QCOMPARE(bytes.mid(2, 8).toHex(), QByteArray("000000000000f8ff"));
    QCOMPARE(decode<CategoryCollection>(bytes).categoryProfit, std::nullopt);

    category.categoryProfit = 2.5;
    QCOMPARE(decode<CategoryCollection>(encode(category)).categoryProfit, std::optional(2.5));

    // In a real that may not be empty a stored NaN is no figure of the shop: the record is
    // damaged. Only a slot the record does not have reads as NaN.
    ProfitCollection totals;
    totals.sales = qQNaN();
    try {
        std::ignore = decode<ProfitCollection>(encode(totals));
        QFAIL("a stored NaN figure was read");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Damaged);
    }
}

void TestRecordCodec::dateBeforeEpochIsNegative()
{
    ZakatCollection batch;
    batch.dateAdded = DateTime::fromLocal(QDate(1965, 3, 1), QTime(8, 30), 250);
    QVERIFY(batch.dateAdded.microsecondsSinceEpoch() < 0);
    const QByteArray bytes = encode(batch);
    // The expected bytes come from the value itself, since local time depends on the machine's
    // time zone. The cast keeps the two's complement bits of the negative count.
    QCOMPARE(bytes.mid(2, 8), le(quint64(batch.dateAdded.microsecondsSinceEpoch()), 8));
    QCOMPARE(decode<ZakatCollection>(bytes).dateAdded, batch.dateAdded);
}

void TestRecordCodec::arabicTextIsSizedByCodeUnits()
{
    StoreCollection shop;
    shop.storeName = QString(1000, QChar(0x0628)); // ب
    const SlotOffsets offsets = packedOffsets<StoreCollection>();
    QCOMPARE(offsets.back(), 11);
    // Each letter is one code unit but two UTF-8 bytes, so 3003 is reserved and 2003 used, length
    // included.
    QCOMPARE(schemaOf<StoreCollection>().estimateSize(shop, offsets), 11 + 3003);
    const QByteArray bytes = encode(shop);
    QCOMPARE(bytes.size() - 11, 2003);
    QCOMPARE(decode<StoreCollection>(bytes).storeName, shop.storeName);
}

void TestRecordCodec::slotsBeyondStaticSizeReadAbsent()
{
    // A product written when only barCode, dateAdded and description existed.
    QByteArray bytes(16, '\0');
    // A static size of 16 ends the slots just before name, whose packed offset is 16. The text
    // entry starts there, so a reader that ignored the static size would take its length bytes for
    // a slot.
    place(bytes, 0, le(16, 2));
    place(bytes, 2, le(16, 3));
    place(bytes, 5, le(99, 8));
    bytes += entry("X");
    const Product read = decode<Product>(bytes);
    QCOMPARE(read.barCode, QStringLiteral("X"));
    QCOMPARE(read.dateAdded.microsecondsSinceEpoch(), 99);
    QCOMPARE(read.name, QString());
    QVERIFY(!read.name.isNull() || read.name.isEmpty());
    QCOMPARE(read.picture, std::nullopt);
    QVERIFY(std::isnan(read.priceBought));
    QCOMPARE(read.quantity, unassignedId);
    QCOMPARE(read.updatedAt, DateTime());

    // Ids count from zero in property order, so 3 is name and 4 is picture. An absent required
    // text gives an empty string, an absent optional one gives monostate.
    const PropertyValue name = schemaOf<Product>().readProperty(RecordReader(bytes), 3, 16);
    QCOMPARE(std::get<QString>(name), QString());
    const PropertyValue picture = schemaOf<Product>().readProperty(RecordReader(bytes), 4, 19);
    QVERIFY(std::holds_alternative<std::monostate>(picture));
}

void TestRecordCodec::unknownPropertyIdFails()
{
    const QByteArray bytes = encode(Product());
    try {
        // Product has twelve properties, ids 0 to 11, so 12 is the first unknown one. Offset 2 is
        // a real slot, which leaves the id as the only cause of failure.
        schemaOf<Product>().readProperty(RecordReader(bytes), 12, 2);
        QFAIL("no failure");
    } catch (const StoreError &error) {
        QCOMPARE(error.message(), QStringLiteral("Unknown property with id 12"));
    }
}

void TestRecordCodec::malformedUtf8FailsTheRead()
{
    StoreCollection shop;
    shop.storeName = QStringLiteral("ab");
    QByteArray bytes = encode(shop);
    // storeName is the last entry, so this replaces its "b". The length still fits, and 0xff never
    // occurs in UTF-8, so only the text decoding can fail.
    bytes[bytes.size() - 1] = '\xff';
    QVERIFY_THROWS_EXCEPTION(StoreError, decode<StoreCollection>(bytes));
}

void TestRecordCodec::textPastTheOffsetsIsRefused()
{
    StoreCollection shop;
    // Each text is 8,912,896 bytes, which fits on its own, but together they put the third entry
    // at 17,825,809, above the 24-bit limit of 16,777,215.
    shop.phoneNumber = QString(8704 * 1024, QLatin1Char('a'));
    shop.storeAddress = QString(8704 * 1024, QLatin1Char('b'));
    shop.storeName = QStringLiteral("c");
    // The third text's entry would start beyond the 24-bit offsets.
    QVERIFY_THROWS_EXCEPTION(StoreError, encode(shop));

    StoreCollection one;
    // Here the entry starts at 11, well in range, but its length of 17,825,792 doesn't fit the
    // three-byte length field.
    one.storeName = QString(17 * 1024 * 1024, QLatin1Char('d'));
    QVERIFY_THROWS_EXCEPTION(StoreError, encode(one));
}

QTEST_GUILESS_MAIN(TestRecordCodec)
#include "tst_recordcodec.moc"
