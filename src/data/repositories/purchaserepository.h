#pragma once

#include "repository.h"

#include <optional>

namespace kavorlent {

// Sales.
class PurchaseRepository : public Repository<PurchaseCollection> {
public:
    using Repository::Repository;

    // Saves the sale, then its `credit` link and its `items` link.
    void add(PurchaseCollection &sale) const;
    void update(PurchaseCollection &sale) const;
    // Deletes the record with the sale's id (nothing when absent).
    void remove(const PurchaseCollection &sale) const;
    // The first sale whose `identifier` equals the text exactly.
    std::optional<PurchaseCollection> getByIdentifier(const QString &identifier) const;
    // Latest `createdAt` first.
    QList<PurchaseCollection> getAll() const;
    // The sales created less than days × 24 hours ago (exactly that long ago is out).
    QList<PurchaseCollection> getSince(int days) const;
    // The sales created from 2 × days × 24 hours ago to days × 24 hours ago, both
    // ends included.
    QList<PurchaseCollection> getPreviousPeriod(int days) const;
    qint64 count() const;
};

} // namespace kavorlent
