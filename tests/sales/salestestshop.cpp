/*
 * Gives the QML sales tests control of the store: emptying and seeding it, making its writes fail,
 * damaging it and reading back what a sale left. Seeding and reading go through the shop fixture,
 * and results become variants for the scripts. The step hook set by failWrites() and the damage
 * done to the store both outlast the call, so reset() has to run between tests to clear them.
 */
#include "salestestshop.h"

#include "appdatabase.h"
#include "homestore.h"
#include "salesfixture.h"
#include "salesteps.h"
#include "storeerror.h"

namespace kavorlent::test {

void SalesTestShop::reset()
{
    // Damage is undone before anything is written, since it can't be put back in place after a
    // write into a damaged store.
    repair();
    setSaleStepHook({});
    emptyHomeStore();
    // The totals are read by id 1, whatever ids earlier tests used up.
    ProfitCollection totals;
    totals.id = 1;
    appDatabase().write([&] { appDatabase().profits().put(totals); });
}

void SalesTestShop::failWrites(const QString &reason)
{
    // Throws at the first sale step that runs, which breaks off the write around it. The reason is
    // captured by value because the hook outlives this call.
    setSaleStepHook([reason](SaleStep) { throw StoreError(reason); });
}

int SalesTestShop::damageText(const QString &text)
{
    return m_damage.damage(appDatabase().filePath(), text);
}

void SalesTestShop::damageTable(const QString &collection)
{
    damageHomeTable(collection.toUtf8().constData());
}

void SalesTestShop::replaceStore()
{
    // The remembered damage belongs to the old store; forgetting it keeps a later repair() from
    // applying it to the new one.
    m_damage.forgetAll();
    replaceHomeStore();
}

void SalesTestShop::repair()
{
    m_damage.repairAll();
    repairHomeTables();
}

qint64 SalesTestShop::addCategory(const QString &name)
{
    return shop::addCategory(name);
}

qint64 SalesTestShop::addProduct(const QString &name, const QString &barCode, double priceBought,
    double priceSelling, qint64 quantity, qint64 categoryId)
{
    return shop::addProduct(name, barCode, priceBought, priceSelling, quantity,
        categoryId > 0 ? std::optional<qint64>(categoryId) : std::nullopt);
}

void SalesTestShop::removeProduct(qint64 id)
{
    appDatabase().write([&] { appDatabase().products().remove(id); });
}

qint64 SalesTestShop::addClient(const QString &fullName, bool withAccount)
{
    return shop::addClient(fullName, withAccount);
}

QVariantMap SalesTestShop::totals() const
{
    const ProfitCollection totals = shop::totals();
    return { { QStringLiteral("sales"), totals.sales }, { QStringLiteral("profit"), totals.profit },
        { QStringLiteral("credit"), totals.credit } };
}

qint64 SalesTestShop::productQuantity(qint64 id) const
{
    return shop::product(id).quantity;
}

QVariantList SalesTestShop::purchases() const
{
    QVariantList result;
    for (const PurchaseCollection &sale : shop::purchases()) {
        // A missing profit or amount left reads as 0, the same as a stored zero.
        result.append(QVariantMap {
            { QStringLiteral("identifier"), sale.identifier },
            { QStringLiteral("totalAmount"), sale.totalAmount },
            { QStringLiteral("profit"), sale.profit.value_or(0.0) },
            { QStringLiteral("purchaseStatus"), sale.purchaseStatus },
            { QStringLiteral("amountleftTobePaid"), sale.amountleftTobePaid.value_or(0.0) },
        });
    }
    return result;
}

int SalesTestShop::clientPurchaseCount(qint64 clientId) const
{
    return int(shop::client(clientId).purchases.size());
}

QVariantMap SalesTestShop::account(qint64 clientId) const
{
    ClientCollection client = shop::client(clientId);
    const CreditCollection *account = client.credit.value();
    // An empty map sets a client without an account apart from one whose account holds only zeros.
    if (!account)
        return {};
    return { { QStringLiteral("amount"), account->amount },
        { QStringLiteral("amountPaid"), account->amountPaid },
        { QStringLiteral("amountLeft"), account->amountLeft },
        { QStringLiteral("purchaseCount"), int(account->purchases.size()) } };
}

} // namespace kavorlent::test
