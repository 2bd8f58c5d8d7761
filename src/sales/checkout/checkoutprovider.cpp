/*
 * Keeps the checkout's product lists, search hits and cart in memory and turns the cart into a
 * stored sale. Taps and scans make cart lines from products, and quantity edits are checked
 * against the stored stock. A payment request passes checkPayment, reads the client where one is
 * needed, then runs its SaleRecording function inside recordSale, which keeps the cart on failure,
 * or empties it and rereads the stock on success. The views receive copies as maps, so a change
 * here reaches them only through the signal emitted after it.
 */
#include "checkoutprovider.h"

#include "appdatabase.h"
#include "clientrepository.h"
#include "clock.h"
#include "money.h"
#include "productrepository.h"
#include "productsearch.h"
#include "queries.h"
#include "salerecording.h"
#include "saleslog.h"
#include "salesservice.h"
#include "shopbounds.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kavorlent {

namespace {

const QString quickAddKey = QStringLiteral("quick_add");
const QString addToCreditKey = QStringLiteral("add_to_credit");
const QString associateClientKey = QStringLiteral("associate_client");

QString dayMonthYear(DateTime dateTime)
{
    const QDate date = dateTime.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QVariantMap productMap(const Product &product)
{
    return {
        { QStringLiteral("id"), product.id.value() },
        { QStringLiteral("name"), product.name },
        { QStringLiteral("description"), product.description.value_or(QString()) },
        { QStringLiteral("barCode"), product.barCode },
        { QStringLiteral("priceSelling"), product.priceSelling },
        { QStringLiteral("quantity"), product.quantity },
        { QStringLiteral("picture"), product.picture.value_or(QString()) },
        { QStringLiteral("updatedText"), dayMonthYear(product.updatedAt) },
    };
}

template<class List> QVariantList productMaps(const List &products)
{
    QVariantList maps;
    maps.reserve(qsizetype(products.size()));
    for (const auto &product : products)
        maps.append(productMap(*product));
    return maps;
}

// Moves each record into its own shared object, so that copying a list, as replaceList does for
// m_allProducts, copies pointers and both lists show the same records.
std::vector<std::shared_ptr<Product>> shared(QList<Product> &&products)
{
    std::vector<std::shared_ptr<Product>> result;
    result.reserve(size_t(products.size()));
    for (Product &product : products)
        result.push_back(std::make_shared<Product>(std::move(product)));
    return result;
}

// Sums of prices gather rounding dust; an amount this close to the total is the total.
// Amounts within half a cent of each other are the same money.
bool sameAmount(double a, double b)
{
    return isNothingLeft(a - b);
}

} // namespace

CheckoutProvider::CheckoutProvider(QObject *parent)
    : PagedProvider(pageSize, parent)
{
}

CheckoutProvider::~CheckoutProvider() = default;

CheckoutProvider *CheckoutProvider::instance()
{
    // Owned by the application: one cart for the whole run.
    static QPointer<CheckoutProvider> provider;
    // The QPointer turns null when the application deletes the provider, so a later call builds a
    // new one instead of returning a dangling pointer.
    if (!provider)
        provider = new CheckoutProvider(QCoreApplication::instance());
    return provider;
}

CheckoutProvider *CheckoutProvider::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QVariantList CheckoutProvider::allProductsList() const
{
    return productMaps(m_allProducts);
}

QVariantList CheckoutProvider::productsList() const
{
    return productMaps(m_products);
}

QVariantList CheckoutProvider::searchResultsList() const
{
    return productMaps(m_searchResults);
}

QVariantList CheckoutProvider::cartList() const
{
    QVariantList lines;
    lines.reserve(qsizetype(m_cart.size()));
    for (const auto &line : m_cart) {
        const Product *product = line->product.value();
        lines.append(QVariantMap {
            { QStringLiteral("productId"), line->productId },
            { QStringLiteral("name"), line->name },
            { QStringLiteral("price"), line->price },
            { QStringLiteral("quantity"), line->quantity },
            { QStringLiteral("barCode"), line->barCode },
            { QStringLiteral("picture"),
                product ? product->picture.value_or(QString()) : QString() },
        });
    }
    return lines;
}

double CheckoutProvider::subtotal() const
{
    // Starts at exactly 0.0, which checkPayment relies on to recognise an empty cart. Lines of 2
    // at 3.50 and 1 at 4.00 give 7.00, then 11.00.
    double sum = 0.0;
    for (const auto &line : m_cart)
        sum = addMoney(sum, lineAmount(line->price, line->quantity));
    return sum;
}

void CheckoutProvider::pageLoadStarting(bool nextPage)
{
    if (nextPage)
        return;
    // The checkout opens: the search's copy of the texts is made while it waits.
    try {
        appDatabase().productSearch().prepareInBackground();
    } catch (const std::exception &error) {
        qCWarning(lcSales) << "Error preparing the search:" << error.what();
    }
}

int CheckoutProvider::replaceList(int limit)
{
    auto found = ProductQuery().limit(limit).findReadable();
    // The query has finished by now, so one that throws leaves both old lists in place.
    m_products = shared(std::move(found.records));
    m_allProducts = m_products;
    emit productsChanged();
    return found.unreadable;
}

int CheckoutProvider::replaceSearchResults(const QString &text)
{
    int unreadable = 0;
    std::vector<qint64> found = appDatabase().productSearch().find(text, &unreadable);
    // The new hits gather in a local list while the members still hold the last search.
    // appendProducts moves m_searchBuilt only at its end, so a throw on the way leaves the old
    // ids, results and count matching.
    Products first;
    unreadable += appendProducts(first, found, 0);
    m_searchIds = std::move(found);
    m_searchResults = std::move(first);
    emit searchResultsChanged();
    return unreadable;
}

void CheckoutProvider::loadMoreResults()
{
    try {
        const int unreadable = appendProducts(m_searchResults, m_searchIds, m_searchBuilt);
        setSearchUnreadable(searchUnreadable() + unreadable);
    } catch (const std::exception &error) {
        qCWarning(lcSales) << "Error loading more found products:" << error.what();
    }
    emit searchResultsChanged();
}

int CheckoutProvider::appendProducts(
    Products &products, const std::vector<qint64> &ids, size_t from)
{
    // A product deleted since the search is left out; a damaged one is counted, in its place.
    const Collection<Product> &stored = appDatabase().products();
    const size_t end = std::min(ids.size(), from + size_t(pageSize));
    int unreadable = 0;
    for (size_t i = from; i < end; ++i) {
        if (std::optional<Product> product = stored.getReadable(ids[i], unreadable))
            products.push_back(std::make_shared<Product>(std::move(*product)));
    }
    // Counts the ids gone through, not the products added: if two of the first ten were deleted,
    // eight are shown and the next call still starts at 10.
    m_searchBuilt = end;
    return unreadable;
}

// Searches the records already loaded, so that adding a shown product needs no read of the store.
// Null means not loaded, and addToCart then asks the store.
std::shared_ptr<Product> CheckoutProvider::knownProduct(qint64 id) const
{
    for (const Products *list : { &m_products, &m_searchResults, &m_allProducts }) {
        const auto found = std::find_if(list->begin(), list->end(),
            [id](const auto &product) { return product->id.value() == id; });
        if (found != list->end())
            return *found;
    }
    return nullptr;
}

void CheckoutProvider::addToCart(qint64 productId)
{
    std::shared_ptr<Product> product = knownProduct(productId);
    if (!product) {
        try {
            if (std::optional<Product> stored = ProductRepository().getById(productId))
                product = std::make_shared<Product>(std::move(*stored));
        } catch (const std::exception &error) {
            qCWarning(lcSales) << "Error reading a product:" << error.what();
            emit productUnreadable(QString::fromUtf8(error.what()));
        }
    }
    if (!product)
        return;
    m_cart.push_back(saleLineFor(product, 1));
    emit cartChanged();
}

bool CheckoutProvider::isInCart(qint64 productId) const
{
    return std::any_of(m_cart.begin(), m_cart.end(),
        [productId](const auto &line) { return line->productId == productId; });
}

bool CheckoutProvider::scanBarcode(const QString &code)
{
    // An empty field holds no code; it must not pick a product that has none.
    if (code.isEmpty())
        return false;
    std::optional<Product> found;
    try {
        found = ProductRepository().getByBarcode(code);
    } catch (const std::exception &error) {
        qCWarning(lcSales) << "Error reading a scanned product:" << error.what();
        emit productUnreadable(QString::fromUtf8(error.what()));
        return false;
    }
    if (!found)
        return false;
    const qint64 id = found->id;
    const auto line = std::find_if(
        m_cart.begin(), m_cart.end(), [id](const auto &line) { return line->productId == id; });
    // One product keeps one line: scanning the same code twice gives a single line of quantity 2.
    // editQuantity and removeFromCart act on the first line they find, so a second one would be
    // missed.
    if (line != m_cart.end())
        (*line)->quantity += 1;
    else
        m_cart.push_back(saleLineFor(std::make_shared<Product>(std::move(*found)), 1));
    emit cartChanged();
    return true;
}

CheckoutProvider::QuantityEdit CheckoutProvider::editQuantity(
    qint64 productId, const QString &quantityText)
{
    const auto line = std::find_if(m_cart.begin(), m_cart.end(),
        [productId](const auto &line) { return line->productId == productId; });
    if (line == m_cart.end())
        return QuantityProductMissing;
    bool whole = false;
    // Text that is empty, like 2.5 or too large for 64 bits leaves whole false; 0 and negative
    // numbers parse and fail the second test. Blanks around a number are dropped.
    const qint64 quantity = quantityText.trimmed().toLongLong(&whole);
    if (!whole || quantity < 1)
        return QuantityNotWhole;
    std::optional<Product> product;
    try {
        // Read from the store rather than through knownProduct, whose loaded copy may hold an
        // older stock.
        product = ProductRepository().getById(productId);
    } catch (const std::exception &error) {
        qCWarning(lcSales) << "Error finding the line's product:" << error.what();
        // The cashier is told why; the line keeps its quantity.
        m_quantityError = QString::fromUtf8(error.what());
        emit quantityErrorChanged();
        return QuantityProductUnreadable;
    }
    if (!product)
        return QuantityProductMissing;
    if (product->quantity < quantity)
        return QuantityNotAvailable;
    (*line)->quantity = quantity;
    emit cartChanged();
    return QuantityChanged;
}

void CheckoutProvider::removeFromCart(qint64 productId)
{
    const auto line = std::find_if(m_cart.begin(), m_cart.end(),
        [productId](const auto &line) { return line->productId == productId; });
    if (line != m_cart.end())
        m_cart.erase(line);
    emit cartChanged();
}

void CheckoutProvider::clearCart()
{
    // Only this list goes with the cart; m_products keeps its rows, and the next replaceList fills
    // both again.
    m_allProducts.clear();
    m_cart.clear();
    emit productsChanged();
    emit cartChanged();
}

QVariantList CheckoutProvider::loadClients()
{
    QVariantList clients;
    QString error;
    try {
        for (const ClientCollection &client : ClientRepository().getAll()) {
            clients.append(QVariantMap {
                { QStringLiteral("id"), client.id.value() },
                { QStringLiteral("fullName"), client.fullName },
                { QStringLiteral("identityForClient"), client.identityForClient },
                { QStringLiteral("label"),
                    client.fullName + QLatin1Char(' ') + client.identityForClient },
            });
        }
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
        qCWarning(lcSales).noquote() << "Error loading the clients:" << error;
        // Not a part of the list: a list that could not be read shows no rows.
        clients.clear();
    }
    // A successful load leaves error empty, which also clears the reason of an earlier failure.
    // The signal is sent only when the text differs, so repeated good loads stay quiet.
    if (m_clientsError != error) {
        m_clientsError = error;
        emit clientsErrorChanged();
    }
    return clients;
}

CheckoutProvider::SaleOutcome CheckoutProvider::amountPaidCheck(
    const QString &text, double *amount) const
{
    const AmountReading reading = readTypedAmount(text);
    switch (reading.outcome) {
    case TypedAmount::Empty:
        return AmountPaidMissing;
    case TypedAmount::NotANumber:
    case TypedAmount::CommaForPoint:
    case TypedAmount::AboveMaximum:
        return AmountPaidUnreadable;
    case TypedAmount::Negative:
        return AmountPaidNegative;
    case TypedAmount::BeyondCents:
        return AmountPaidBeyondCents;
    case TypedAmount::Amount:
        break;
    }
    const double paid = reading.amount;
    const double total = subtotal();
    // A typed amount may exceed the total by rounding dust alone: against 12.50, 13 is refused,
    // while a total that summed to 12.499999999 still accepts 12.50.
    if (paid > total && !sameAmount(paid, total))
        return AmountPaidAboveTotal;
    // SaleRecording::creditSale tests amountPaid == total exactly, so an amount that is the same
    // money must become the very total. Otherwise a sale paid in full would be recorded as one in
    // progress with dust left to pay.
    if (amount)
        *amount = sameAmount(paid, total) ? total : paid;
    return Ready;
}

CheckoutProvider::SaleOutcome CheckoutProvider::checkPayment(
    const QString &methodKey, const QString &amountPaidText) const
{
    // Lines priced at 0 count as an empty cart too. This and the bounds are tested before the
    // method, so an empty cart is reported even when no method was chosen.
    if (subtotal() == 0.0)
        return EmptyCart;
    if (!isShopAmount(subtotal()))
        return TotalBeyondBounds;
    if (methodKey == addToCreditKey)
        return amountPaidCheck(amountPaidText, nullptr);
    if (methodKey != quickAddKey && methodKey != associateClientKey)
        return NoPaymentMethod;
    return Ready;
}

// Runs record, which holds the whole write transaction, and brings the checkout's state in line
// with the outcome. An exception reaches the handler after the WriteTransaction inside record has
// been destroyed, so listeners are told when the attempt is over.
template<class Record> CheckoutProvider::SaleOutcome CheckoutProvider::recordSale(Record &&record)
{
    // While this is set, the three sale methods answer Busy, so a second request cannot record the
    // same cart again.
    setRecording(true);
    try {
        record();
    } catch (const std::exception &error) {
        // Nothing of the sale was stored; the cart keeps its lines for another try.
        qCWarning(lcSales) << "The sale could not be recorded:" << error.what();
        setLastError(QString::fromUtf8(error.what()));
        setRecording(false);
        emit cartChanged();
        return Failed;
    }
    setRecording(false);
    // The lines are dropped only after record has returned, since it works on m_cart by reference.
    // saleRecorded comes last, so its listeners run once the cart is empty and the reread is over.
    clearCart();
    refreshProducts();
    emit saleRecorded();
    return Recorded;
}

void CheckoutProvider::refreshProducts()
{
    // At once, without the paged wait: the shown stock must not offer units just sold.
    try {
        // Covers the pages loaded so far in one read: on page 3 the first 30 products are fetched,
        // so the table does not shrink to its first page.
        auto found = ProductQuery().limit(qsizetype(page()) * pageSize).findReadable();
        m_products = shared(std::move(found.records));
        setListUnreadable(found.unreadable);
        // Built aside and swapped in when every shown hit has been reread; one deleted meanwhile
        // drops out. m_searchIds and m_searchBuilt stay, so loadMoreResults goes on from where it
        // was.
        Products results;
        int unreadable = 0;
        const Collection<Product> &products = appDatabase().products();
        for (const auto &shown : m_searchResults) {
            if (std::optional<Product> stored = products.getReadable(shown->id.value(), unreadable))
                results.push_back(std::make_shared<Product>(std::move(*stored)));
        }
        m_searchResults = std::move(results);
        // The hits reread here were readable when they were built, so a failure now is a new one
        // and is not counted twice.
        setSearchUnreadable(searchUnreadable() + unreadable);
    } catch (const std::exception &error) {
        qCWarning(lcSales) << "Error loading products:" << error.what();
    }
    emit productsChanged();
    emit searchResultsChanged();
}

CheckoutProvider::SaleOutcome CheckoutProvider::quickSale()
{
    if (m_recording)
        return Busy;
    if (const SaleOutcome ready = checkPayment(quickAddKey, {}); ready != Ready)
        return ready;
    // Taken once before the transaction, so that the steps of the sale share one total. The lambda
    // may hold it by reference, because recordSale runs it before returning.
    const double total = subtotal();
    return recordSale([&] { SaleRecording::quickSale(m_cart, total); });
}

CheckoutProvider::SaleOutcome CheckoutProvider::associateClientSale(qint64 clientId)
{
    if (m_recording)
        return Busy;
    if (const SaleOutcome ready = checkPayment(associateClientKey, {}); ready != Ready)
        return ready;
    std::optional<ClientCollection> client;
    try {
        // Read at this moment, as the client may have been deleted since the list was shown; an
        // empty result then gives NoClientChosen. The record is kept, because SaleRecording adds
        // the purchase to it.
        client = ClientRepository().getById(clientId);
    } catch (const std::exception &error) {
        setLastError(QString::fromUtf8(error.what()));
        return Failed;
    }
    if (!client)
        return NoClientChosen;
    const double total = subtotal();
    return recordSale([&] { SaleRecording::associateClientSale(m_cart, total, *client); });
}

CheckoutProvider::SaleOutcome CheckoutProvider::creditSale(
    const QString &amountPaidText, qint64 clientId)
{
    if (m_recording)
        return Busy;
    if (const SaleOutcome ready = checkPayment(addToCreditKey, amountPaidText); ready != Ready)
        return ready;
    // Passed above; read again only for the amount it settles on.
    double amountPaid = 0.0;
    amountPaidCheck(amountPaidText, &amountPaid);
    // The account is found before anything is written.
    std::optional<ClientCollection> client;
    // Stays unassigned both for a missing client and for a client without a credit account; the
    // two tests below tell them apart, the client first.
    qint64 creditId = unassignedId;
    try {
        client = ClientRepository().getById(clientId);
        if (client) {
            if (const CreditCollection *account = client->credit.value())
                creditId = account->id;
        }
    } catch (const std::exception &error) {
        setLastError(QString::fromUtf8(error.what()));
        return Failed;
    }
    if (!client)
        return NoClientChosen;
    if (creditId == unassignedId)
        return NoCreditAccount;
    const double total = subtotal();
    return recordSale([&] { SaleRecording::creditSale(m_cart, total, amountPaid, creditId); });
}

void CheckoutProvider::setRecording(bool recording)
{
    if (m_recording == recording)
        return;
    m_recording = recording;
    emit recordingChanged();
}

} // namespace kavorlent
