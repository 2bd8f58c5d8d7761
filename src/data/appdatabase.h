#pragma once

#include "records.h"
#include "store/collection.h"
#include "writetransaction.h"

#include <QString>

#include <memory>
#include <tuple>
#include <type_traits>

namespace kavorlent {

class ProductSearchIndex;

// (What "collection" and "index" name in this library: docs/glossary.md.)
// The open store of the shop with its fourteen collections. Start-up opens it
// once in the Documents folder under the instance name "default"; appDatabase()
// hands it to every repository, query and service.
class AppDatabase {
public:
    // Opens (creating when missing) the store file <directory>/<instanceName> with
    // the fourteen collections. The first store opened becomes appDatabase().
    // Throws StoreError when that instance is already open, or as Store's opening.
    static AppDatabase &open(
        const QString &directory, const QString &instanceName = QStringLiteral("default"));
    // The open store of that instance name, or nullptr.
    static AppDatabase *instance(const QString &instanceName = QStringLiteral("default"));
    // Closes an open store (tests do; the program keeps its store to the end).
    // Records read from it must not touch their links afterwards.
    static void close(const QString &instanceName = QStringLiteral("default"));

    ~AppDatabase();
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    QString instanceName() const { return m_name; }
    QString filePath() const { return m_store->filePath(); }
    Store &store() { return *m_store; }
    // The checkout's search over this store's products.
    ProductSearchIndex &productSearch() { return *m_productSearch; }

    template<class R> const Collection<R> &collection() const
    {
        return std::get<Collection<R>>(m_collections);
    }

    const Collection<Product> &products() const { return collection<Product>(); }
    const Collection<BillingItemCollection> &billingItems() const
    {
        return collection<BillingItemCollection>();
    }
    const Collection<PurchaseCollection> &purchases() const
    {
        return collection<PurchaseCollection>();
    }
    const Collection<CreditCollection> &credits() const { return collection<CreditCollection>(); }
    const Collection<Supplier> &suppliers() const { return collection<Supplier>(); }
    const Collection<ClientCollection> &clients() const { return collection<ClientCollection>(); }
    const Collection<CategoryCollection> &categories() const
    {
        return collection<CategoryCollection>();
    }
    const Collection<ProfitCollection> &profits() const { return collection<ProfitCollection>(); }
    const Collection<RecepieCollection> &supplierInvoices() const
    {
        return collection<RecepieCollection>();
    }
    const Collection<ZakatCollection> &zakatBatches() const
    {
        return collection<ZakatCollection>();
    }
    const Collection<Worker> &workers() const { return collection<Worker>(); }
    const Collection<WorkerAttendance> &attendances() const
    {
        return collection<WorkerAttendance>();
    }
    const Collection<CashierSession> &cashierSessions() const
    {
        return collection<CashierSession>();
    }
    const Collection<StoreCollection> &storeInfos() const { return collection<StoreCollection>(); }

    // Runs body inside one write transaction (joining a running one) and commits;
    // gives what body gives. Throws what body throws, or StoreError when the
    // commit fails; then nothing of it is stored.
    template<class Body> auto write(Body &&body) -> std::invoke_result_t<Body>
    {
        WriteTransaction transaction(*this);
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            transaction.commit();
        } else {
            auto result = body();
            transaction.commit();
            return result;
        }
    }

private:
    AppDatabase(const QString &directory, const QString &instanceName);

    using Collections = std::tuple<Collection<Product>, Collection<BillingItemCollection>,
        Collection<PurchaseCollection>, Collection<CreditCollection>, Collection<Supplier>,
        Collection<ClientCollection>, Collection<CategoryCollection>, Collection<ProfitCollection>,
        Collection<RecepieCollection>, Collection<ZakatCollection>, Collection<Worker>,
        Collection<WorkerAttendance>, Collection<CashierSession>, Collection<StoreCollection>>;

    QString m_name;
    std::unique_ptr<Store> m_store;
    Collections m_collections;
    std::unique_ptr<ProductSearchIndex> m_productSearch;
};

// The store that start-up opened. Throws StoreError when none is open.
AppDatabase &appDatabase();

} // namespace kavorlent
