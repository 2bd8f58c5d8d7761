// The store side of link fields: loads, saves and their checks.
#include "links.h"
#include "recordschema.h"
#include "schemas.h"
#include "store.h"

namespace kavorlent::detail {

// Meant to run before a link is written. The null test comes first because a record that was never
// bound has no store to ask, and requireWrite() then refuses a save outside a write transaction.
void requireLinkSave(const Store *store, qint64 owner)
{
    if (!store || owner == unassignedId)
        throw StoreError(
            QStringLiteral("A link of a record that was never saved cannot be saved."));
    store->requireWrite();
}

// Passes the change on without checks of its own. An empty target stands for a link to no record.
void writeToOne(Store &store, const LinkHandle &link, qint64 owner, std::optional<qint64> target)
{
    store.writeToOne(link, owner, target);
}

// Takes the difference, not the whole new list: if a link held 3 and 5 and should hold 5 and 8,
// added is 8 and removed is 3.
void writeToMany(Store &store, const LinkHandle &link, qint64 owner,
    const std::vector<qint64> &added, const std::vector<qint64> &removed)
{
    store.writeToMany(link, owner, added, removed);
}

// Always throws: link tables refer to records by id, and an unsaved target has none yet.
void refuseUnsavedTarget()
{
    throw StoreError(QStringLiteral("A link names a record that was never saved; save it first."));
}

// Always throws. An id has meaning only within its own store; id 5 may be a different record in
// another one.
void refuseRebinding()
{
    throw StoreError(QStringLiteral("A record of one store cannot be linked through another."));
}

const LinkHandle &storeLinkHandle(const Store &store, int collection, int linkIndex)
{
    return store.linkHandle(collection, linkIndex);
}

// T must be the record kind of link.targetCollection, as its schema decodes that collection's
// bytes. With targets 3, 7 and 9, where 7 is absent and 9 damaged, the result holds only 3 and the
// count rises by one. Without a counter, the damage of 9 is thrown instead.
template<class T>
std::vector<std::shared_ptr<T>> readLinkTargets(
    Store &store, const LinkHandle &link, qint64 owner, int *unreadable)
{
    const RecordSchema<T> &schema = schemaOf<T>();
    std::vector<std::shared_ptr<T>> targets;
    const StoreReader reader(store);
    for (qint64 id : reader.linkTargets(link, owner)) {
        const auto bytes = reader.get(link.targetCollection, id);
        // An absent target is left out silently and does not count as unreadable.
        if (!bytes)
            continue;
        std::shared_ptr<T> target;
        try {
            target = std::make_shared<T>(schema.readRecord(
                id, RecordReader(*bytes), store.slotOffsets(link.targetCollection)));
        } catch (const StoreError &error) {
            // Only this target's own bytes were read here: its damage is not the table's.
            if (!unreadable || error.kind() != StoreError::Kind::Damaged)
                throw;
            ++*unreadable;
            continue;
        }
        // Kept outside the try, so a failure while binding reaches the caller and is not counted
        // as a damaged record.
        schema.attachRecord(store, link.targetCollection, id, *target, true);
        targets.push_back(std::move(target));
    }
    return targets;
}

// The template's body is only in this file, so each record kind is instantiated here; a kind left
// out would fail when the program is linked.
template std::vector<std::shared_ptr<Product>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<BillingItemCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<PurchaseCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<CreditCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<Supplier>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<ClientCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<CategoryCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<ProfitCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<RecepieCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<ZakatCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<Worker>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<WorkerAttendance>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<CashierSession>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);
template std::vector<std::shared_ptr<StoreCollection>> readLinkTargets(
    Store &, const LinkHandle &, qint64, int *);

} // namespace kavorlent::detail
