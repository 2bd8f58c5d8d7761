#pragma once

#include "pagedprovider.h"
#include "records.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <vector>

namespace kavorlent {

// The checkout's state that outlives one opening of the screen: the loaded product
// pages (ten a page, in the store's own order), the last search's results and the
// cart of unsaved sale lines. It also records the cart as a sale. Its `page`,
// `isLoading`, `loadDelay` and `lastError` are the paged provider's.
class CheckoutProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Products are plain maps for the views: id, name, description, barCode,
    // priceSelling, quantity, picture, updatedText (day/month/year).
    Q_PROPERTY(QVariantList allProducts READ allProductsList NOTIFY productsChanged)
    Q_PROPERTY(QVariantList products READ productsList NOTIFY productsChanged)
    // The found products built so far: the first ten, then ten more at each loadMoreResults.
    Q_PROPERTY(QVariantList searchResults READ searchResultsList NOTIFY searchResultsChanged)
    // How many products the last search found.
    Q_PROPERTY(int searchCount READ searchCount NOTIFY searchResultsChanged)
    // Found products not built yet.
    Q_PROPERTY(bool hasMoreResults READ hasMoreResults NOTIFY searchResultsChanged)
    // Cart lines as maps: productId, name, price, quantity, barCode, picture.
    Q_PROPERTY(QVariantList cart READ cartList NOTIFY cartChanged)
    // Sum of price x quantity over the cart lines, in cart order.
    Q_PROPERTY(double subtotal READ subtotal NOTIFY cartChanged)
    // True from the start of a sale's recording to its end.
    Q_PROPERTY(bool recording READ isRecording NOTIFY recordingChanged)
    // Why the last loadClients could not read the clients, as the store said it; "" when it
    // could.
    Q_PROPERTY(QString clientsError READ clientsError NOTIFY clientsErrorChanged)
    // Why the last quantity edit could not read the line's product, as the store said it.
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY quantityErrorChanged)

public:
    // What became of a payment request; the screen turns each into its message.
    enum SaleOutcome {
        Ready, // the checks passed; nothing recorded yet
        Recorded,
        EmptyCart, // the subtotal is 0
        NoPaymentMethod,
        AmountPaidMissing, // nothing typed, or only blanks
        AmountPaidNegative,
        AmountPaidAboveTotal,
        NoClientChosen, // no client, or one that no longer exists
        NoCreditAccount,
        Busy, // a sale is being recorded already
        Failed, // the store refused; nothing was written (see lastError)
        TotalBeyondBounds, // the subtotal is not an amount a sale can have
        AmountPaidBeyondCents, // more than two decimals
        // Not an amount: not a number, a comma for the point, beyond the shop's bound
        // (Format.amountFault names which).
        AmountPaidUnreadable,
    };
    Q_ENUM(SaleOutcome)

    // What became of a quantity edit.
    enum QuantityEdit {
        QuantityChanged,
        QuantityNotWhole, // not a whole number, or below 1
        QuantityNotAvailable, // above the product's stock
        QuantityProductMissing, // the product is no longer in the store
        QuantityProductUnreadable, // its record is damaged or the store refused; see quantityError
    };
    Q_ENUM(QuantityEdit)

    static constexpr int pageSize = 10;

    // No default parent: QML would then build a second holder with the default
    // constructor instead of taking instance() from create().
    explicit CheckoutProvider(QObject *parent);
    ~CheckoutProvider() override;

    static CheckoutProvider *instance();
    static CheckoutProvider *create(QQmlEngine *, QJSEngine *);

    QVariantList allProductsList() const;
    QVariantList productsList() const;
    QVariantList searchResultsList() const;
    QVariantList cartList() const;
    double subtotal() const;
    int searchCount() const { return int(m_searchIds.size()); }
    bool hasMoreResults() const { return m_searchBuilt < m_searchIds.size(); }
    bool isRecording() const { return m_recording; }
    QString clientsError() const { return m_clientsError; }
    QString quantityError() const { return m_quantityError; }

    // The cart lines themselves; the sale saves these very objects.
    const std::vector<std::shared_ptr<BillingItemCollection>> &cart() const { return m_cart; }

    // Builds the next ten found products and appends them to searchResults.
    Q_INVOKABLE void loadMoreResults();
    // Adds a line of quantity 1 for the product; the caller has checked the stock
    // and that the product is not in the cart yet.
    Q_INVOKABLE void addToCart(qint64 productId);
    Q_INVOKABLE bool isInCart(qint64 productId) const;
    // A scanned code: raises the product's line by one, or adds the product.
    // False when no product has exactly this code.
    Q_INVOKABLE bool scanBarcode(const QString &code);
    // The line of this product gets the typed quantity: a whole number from 1 to the
    // product's stock as stored now. Nothing changes unless it gives QuantityChanged.
    Q_INVOKABLE QuantityEdit editQuantity(qint64 productId, const QString &quantityText);
    // Removes the product's line; a product without one changes nothing.
    Q_INVOKABLE void removeFromCart(qint64 productId);
    Q_INVOKABLE void clearCart();

    // All clients, newest first, as maps: id, fullName, identityForClient, label. None when
    // they cannot be read, with the reason in clientsError.
    Q_INVOKABLE QVariantList loadClients();

    // The checks made before a sale is recorded or a client is asked for.
    Q_INVOKABLE SaleOutcome checkPayment(
        const QString &methodKey, const QString &amountPaidText) const;
    // Each records the whole cart in one write transaction, then empties the cart,
    // rereads the loaded products and search results (so the table shows the stock
    // left) and emits saleRecorded; on any failure nothing is written and the cart stays.
    Q_INVOKABLE SaleOutcome quickSale();
    Q_INVOKABLE SaleOutcome associateClientSale(qint64 clientId);
    Q_INVOKABLE SaleOutcome creditSale(const QString &amountPaidText, qint64 clientId);

signals:
    void productsChanged();
    void searchResultsChanged();
    void cartChanged();
    void recordingChanged();
    void clientsErrorChanged();
    void quantityErrorChanged();
    // A sale was committed; the products page reloads its list on it.
    void saleRecorded();
    // The product that a scan or a tap asked for could not be read (its record damaged, or
    // the store refused), as the store said it; the screen shows why.
    void productUnreadable(const QString &reason);

protected:
    // The first page of an opening starts the search's copy of the texts.
    void pageLoadStarting(bool nextPage) override;
    // Both product lists become the first `limit` products.
    int replaceList(int limit) override;
    // Products whose name, barcode or description contains the text (any case), or
    // whose buying price equals it as a number, in the store's order. Only the first
    // ten are built; the others stay ids until they are asked for.
    int replaceSearchResults(const QString &text) override;

private:
    template<class Record> SaleOutcome recordSale(Record &&record);
    SaleOutcome amountPaidCheck(const QString &text, double *amount) const;
    void setRecording(bool recording);
    void refreshProducts();
    std::shared_ptr<Product> knownProduct(qint64 id) const;

    using Products = std::vector<std::shared_ptr<Product>>;
    // Builds the products of ids from `from` on, ten at most, onto products; gives how
    // many of those ten could not be read.
    int appendProducts(Products &products, const std::vector<qint64> &ids, size_t from);
    Products m_allProducts;
    Products m_products;
    Products m_searchResults;
    std::vector<qint64> m_searchIds; // every found product, ascending
    size_t m_searchBuilt = 0; // how many of them searchResults was built from
    std::vector<std::shared_ptr<BillingItemCollection>> m_cart;
    bool m_recording = false;
    QString m_clientsError;
    QString m_quantityError;
};

} // namespace kavorlent
