/*
 * Builds the constant description of each record kind the typed store works with: collection name
 * and id, name of the id field, properties, indexes and links. The first schemaOf call for a kind
 * builds its schema and later calls give the same one, which Collection and readLinkTargets use to
 * write, read and bind records. A property's place in its list is its property id, so an index
 * points at its property by that number, while a link names its target collection as text.
 * allCollectionInfos gathers the descriptions the store is opened with. A small codec keeps an
 * optional real in one slot, with a fixed NaN for no value.
 */
#include "schemas.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kavorlent {

namespace detail {

// The test is for presence, not for zero: an engaged 0.0 is written as the number 0, and only an
// empty optional becomes the NaN. Both paths fill the slot, so it never keeps whatever the buffer
// held before.
void FieldCodec<std::optional<double>>::write(RecordWriter &w, int slot, std::optional<double> v)
{
    if (v) {
        w.writeReal(slot, *v);
        return;
    }
    // The no-value content is this exact quiet NaN.
    const quint64 bits = 0xFFF8000000000000ull;
    double noValue;
    // The bits are copied, not converted: assigning the integer to the double would give the
    // number 1.84e19. A library NaN constant would not do either, as its sign bit may differ from
    // the one set here.
    std::memcpy(&noValue, &bits, sizeof noValue);
    w.writeReal(slot, noValue);
}

// The counterpart of write(): telling the NaN content from a real figure is left to the reader, so
// the two must agree on what stands for no value.
std::optional<double> FieldCodec<std::optional<double>>::read(const RecordReader &r, int slot)
{
    return r.optionalFigure(slot);
}

// Does not return: it ends the look-up of a property id that a schema does not have, and the
// message carries that id.
void unknownProperty(int propertyId)
{
    throw StoreError(QStringLiteral("Unknown property with id %1").arg(propertyId));
}

} // namespace detail

using enum IndexKind;

// The lists are positional. Counting from 0, barCode is property 0 and updatedAt property 11,
// which are the numbers the two indexes below carry; a property put in the middle would leave them
// pointing at the wrong one. Neither index is unique, so products may share a bar code. The order
// of the links must be that of the record's listLinks, here category and then supplier.
template<> const RecordSchema<Product> &schemaOf<Product>()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together, and lives until the program ends. Callers such as Collection can therefore keep a
    // pointer to it.
    static const RecordSchema<Product> schema {
        "Product",
        -6222113721139403729,
        "id",
        { property<&Product::barCode>("barCode"), property<&Product::dateAdded>("dateAdded"),
            property<&Product::description>("description"), property<&Product::name>("name"),
            property<&Product::picture>("picture"), property<&Product::priceBought>("priceBought"),
            property<&Product::priceSelling>("priceSelling"), property<&Product::profit>("profit"),
            property<&Product::profitHistory>("profitHistory"),
            property<&Product::quantity>("quantity"),
            property<&Product::supplierName>("supplierName"),
            property<&Product::updatedAt>("updatedAt") },
        // For the scanner's exact look-up and the newest-first product pages.
        { { "barCode", 3379126350873254119, 0, Hash, false, false, true },
            { "updatedAt", -2546719453306475817, 11, Value, false, false, true } },
        { link<&Product::category>(
              { "category", 5603473967927819009, "CategoryCollection", false, {} }),
            link<&Product::supplier>({ "supplier", -3573586564162124863, "Supplier", false, {} }) },
    };
    return schema;
}

// The appended profit is property 7. In alphabetical order it would have taken 4 and pushed
// productId, quantity and updatedAt to 5, 6 and 7, so records already written would be read with
// the wrong slots. productId is an ordinary property in the record's bytes, while the product link
// is kept in the store's link tables.
template<> const RecordSchema<BillingItemCollection> &schemaOf<BillingItemCollection>()
{
    using B = BillingItemCollection;
    static const RecordSchema<B> schema {
        "BillingItemCollection",
        -2829018134641352207,
        "id",
        { property<&B::barCode>("barCode"), property<&B::dateAdded>("dateAdded"),
            property<&B::name>("name"), property<&B::price>("price"),
            property<&B::productId>("productId"), property<&B::quantity>("quantity"),
            property<&B::updatedAt>("updatedAt"),
            // Fields of our own follow the shared numbering, so its ids stay as they are.
            property<&B::profit>("profit") },
        {},
        { link<&B::product>({ "product", 7293359675777541213, "Product", false, {} }) },
    };
    return schema;
}

// The index names property 2, createdAt, after amountleftTobePaid (0) and clientId (1). The
// appended paidAtCheckout takes 11 and leaves that number valid. The credit link is the forward
// side of the purchases backlink in CreditCollection, so its name must stay the same in both
// places.
template<> const RecordSchema<PurchaseCollection> &schemaOf<PurchaseCollection>()
{
    using P = PurchaseCollection;
    static const RecordSchema<P> schema {
        "PurchaseCollection",
        -4024176050088482071,
        "id",
        { property<&P::amountleftTobePaid>("amountleftTobePaid"),
            property<&P::clientId>("clientId"), property<&P::createdAt>("createdAt"),
            property<&P::creditProfit>("creditProfit"), property<&P::discount>("discount"),
            property<&P::identifier>("identifier"), property<&P::profit>("profit"),
            property<&P::purchaseStatus>("purchaseStatus"),
            property<&P::totalAmount>("totalAmount"),
            property<&P::totalPriceWdiscount>("totalPriceWdiscount"),
            property<&P::updatedAt>("updatedAt"),
            // Fields of our own follow the shared numbering, so its ids stay as they are.
            property<&P::paidAtCheckout>("paidAtCheckout") },
        // For the sales of a period.
        { { "createdAt", 6694173915529104813, 2, Value, false, false, true } },
        { link<&P::items>({ "items", 1576258518271174092, "BillingItemCollection", true, {} }),
            link<&P::credit>({ "credit", -4660466090057399905, "CreditCollection", false, {} }) },
    };
    return schema;
}

// The client link is stored from this side. purchases is a backlink: its last field names the
// credit link of PurchaseCollection, whose tables are read backwards, so one credit can have many
// purchases though each purchase has one credit.
template<> const RecordSchema<CreditCollection> &schemaOf<CreditCollection>()
{
    using C = CreditCollection;
    static const RecordSchema<C> schema {
        "CreditCollection",
        -8169242490612676136,
        "id",
        { property<&C::amount>("amount"), property<&C::amountLeft>("amountLeft"),
            property<&C::amountPaid>("amountPaid"), property<&C::createdAt>("createdAt"),
            property<&C::updatedAt>("updatedAt") },
        {},
        { link<&C::client>({ "client", 5522071429323620608, "ClientCollection", false, {} }),
            link<&C::purchases>(
                { "purchases", -5312247795720022498, "PurchaseCollection", true, "credit" }) },
    };
    return schema;
}

// products reads the supplier link of Product backwards. RecepieCollection also links to Supplier,
// but that link has no backlink here, so a supplier record does not lead to its RecepieCollection
// records.
template<> const RecordSchema<Supplier> &schemaOf<Supplier>()
{
    using S = Supplier;
    static const RecordSchema<S> schema {
        "Supplier",
        -3022359166140243741,
        "id",
        { property<&S::createdAt>("createdAt"), property<&S::deletedAt>("deletedAt"),
            property<&S::email>("email"), property<&S::firstName>("firstName"),
            property<&S::lastName>("lastName"), property<&S::phonenumber>("phonenumber"),
            property<&S::picture>("picture"), property<&S::updatedAt>("updatedAt") },
        {},
        { link<&S::products>({ "products", 4546458398014517153, "Product", true, "supplier" }) },
    };
    return schema;
}

// Property 4, identityForClient, has a hash index that is not unique. The two links differ in
// kind: credit is the backlink of CreditCollection's client link, given as a single record, while
// purchases is a forward link with tables of its own, separate from the clientId property of
// PurchaseCollection.
template<> const RecordSchema<ClientCollection> &schemaOf<ClientCollection>()
{
    using C = ClientCollection;
    static const RecordSchema<C> schema {
        "ClientCollection",
        -9186795106410993555,
        "id",
        { property<&C::createdAt>("createdAt"), property<&C::deletedAt>("deletedAt"),
            property<&C::email>("email"), property<&C::fullName>("fullName"),
            property<&C::identityForClient>("identityForClient"),
            property<&C::phoneNumber>("phoneNumber"), property<&C::updatedAt>("updatedAt") },
        { { "identityForClient", -5241843411739609483, 4, Hash, false, false, true } },
        { link<&C::credit>({ "credit", 1255873050400441316, "CreditCollection", false, "client" }),
            link<&C::purchases>(
                { "purchases", -7071086713089395099, "PurchaseCollection", true, {} }) },
    };
    return schema;
}

// products is the way back of Product's category link; the text in its last field must equal that
// link's name.
template<> const RecordSchema<CategoryCollection> &schemaOf<CategoryCollection>()
{
    using C = CategoryCollection;
    static const RecordSchema<C> schema {
        "CategoryCollection",
        8175446950304347596,
        "id",
        { property<&C::categoryProfit>("categoryProfit"), property<&C::createdAt>("createdAt"),
            property<&C::name>("name"), property<&C::updatedAt>("updatedAt") },
        {},
        { link<&C::products>({ "products", -6256863324046300599, "Product", true, "category" }) },
    };
    return schema;
}

// credit is a plain property here, not a link as in PurchaseCollection. The two empty lists stand
// for indexes and then links.
template<> const RecordSchema<ProfitCollection> &schemaOf<ProfitCollection>()
{
    using P = ProfitCollection;
    static const RecordSchema<P> schema {
        "ProfitCollection",
        1026967779050913022,
        "id",
        { property<&P::credit>("credit"), property<&P::profit>("profit"),
            property<&P::sales>("sales") },
        {},
        {},
    };
    return schema;
}

// Both links are forward ones: many BillingItemCollection records and one Supplier.
template<> const RecordSchema<RecepieCollection> &schemaOf<RecepieCollection>()
{
    using R = RecepieCollection;
    static const RecordSchema<R> schema {
        "RecepieCollection",
        1706868204547794656,
        "id",
        { property<&R::amountPaid>("amountPaid"), property<&R::createdAt>("createdAt"),
            property<&R::name>("name"), property<&R::totalPrice>("totalPrice"),
            property<&R::updatedAt>("updatedAt") },
        {},
        { link<&R::products>({ "products", 164382659338394278, "BillingItemCollection", true, {} }),
            link<&R::supplier>({ "supplier", -8336421111896373142, "Supplier", false, {} }) },
    };
    return schema;
}

template<> const RecordSchema<ZakatCollection> &schemaOf<ZakatCollection>()
{
    using Z = ZakatCollection;
    static const RecordSchema<Z> schema {
        "ZakatCollection",
        -1136830840743712228,
        "id",
        { property<&Z::dateAdded>("dateAdded"), property<&Z::price>("price"),
            property<&Z::productId>("productId"), property<&Z::quantity>("quantity"),
            property<&Z::updatedAt>("updatedAt") },
        {},
        {},
    };
    return schema;
}

// The index on property 4, joinDate, is unique and does not replace, so Collection::put throws
// StoreError for a second worker with the same joinDate value and the transaction aborts.
template<> const RecordSchema<Worker> &schemaOf<Worker>()
{
    using W = Worker;
    static const RecordSchema<W> schema {
        "Worker",
        -853966281259446822,
        "id",
        { property<&W::address>("address"), property<&W::canBeCashier>("canBeCashier"),
            property<&W::hourlyRate>("hourlyRate"), property<&W::isActive>("isActive"),
            property<&W::joinDate>("joinDate"), property<&W::name>("name"),
            property<&W::phoneNumber>("phoneNumber") },
        { { "joinDate", -6621715319955650643, 4, Value, true, false, true } },
        {},
    };
    return schema;
}

// signInTime, property 1, is unique over the whole collection, not per worker: the same value for
// two different workers is refused too.
template<> const RecordSchema<WorkerAttendance> &schemaOf<WorkerAttendance>()
{
    using W = WorkerAttendance;
    static const RecordSchema<W> schema {
        "WorkerAttendance",
        990216990517057036,
        "id",
        { property<&W::notes>("notes"), property<&W::signInTime>("signInTime"),
            property<&W::signOutTime>("signOutTime"), property<&W::totalHours>("totalHours") },
        { { "signInTime", -7265510488691808712, 1, Value, true, false, true } },
        { link<&W::worker>({ "worker", 6069775284063364854, "Worker", false, {} }) },
    };
    return schema;
}

// The worker link goes one way, since Worker declares no links back.
template<> const RecordSchema<CashierSession> &schemaOf<CashierSession>()
{
    using C = CashierSession;
    static const RecordSchema<C> schema {
        "CashierSession",
        4327262300163826464,
        "id",
        { property<&C::endTime>("endTime"), property<&C::isActive>("isActive"),
            property<&C::startTime>("startTime"), property<&C::totalProfit>("totalProfit"),
            property<&C::totalSales>("totalSales"),
            property<&C::totalTransactions>("totalTransactions") },
        {},
        { link<&C::worker>({ "worker", -4003248394474240988, "Worker", false, {} }) },
    };
    return schema;
}

template<> const RecordSchema<StoreCollection> &schemaOf<StoreCollection>()
{
    using S = StoreCollection;
    static const RecordSchema<S> schema {
        "StoreCollection",
        -7275053971550227242,
        "id",
        { property<&S::phoneNumber>("phoneNumber"), property<&S::storeAddress>("storeAddress"),
            property<&S::storeName>("storeName") },
        {},
        {},
    };
    return schema;
}

// Calling this builds any schema not yet built. A new record kind needs a line here besides its
// schemaOf, because the Collection constructor throws for a name that the store was not opened
// with.
std::vector<CollectionInfo> allCollectionInfos()
{
    return { schemaOf<Product>().collectionInfo(),
        schemaOf<BillingItemCollection>().collectionInfo(),
        schemaOf<PurchaseCollection>().collectionInfo(),
        schemaOf<CreditCollection>().collectionInfo(), schemaOf<Supplier>().collectionInfo(),
        schemaOf<ClientCollection>().collectionInfo(),
        schemaOf<CategoryCollection>().collectionInfo(),
        schemaOf<ProfitCollection>().collectionInfo(),
        schemaOf<RecepieCollection>().collectionInfo(),
        schemaOf<ZakatCollection>().collectionInfo(), schemaOf<Worker>().collectionInfo(),
        schemaOf<WorkerAttendance>().collectionInfo(), schemaOf<CashierSession>().collectionInfo(),
        schemaOf<StoreCollection>().collectionInfo() };
}

} // namespace kavorlent
