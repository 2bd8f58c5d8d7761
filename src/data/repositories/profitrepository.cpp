/*
 * Puts the totals record and reads it back.
 */
#include "profitrepository.h"

namespace kavorlent {

void ProfitRepository::add(ProfitCollection &totals) const
{
    write([&] { collection().put(totals); });
}

QList<ProfitCollection> ProfitRepository::getAll() const
{
    return Query<ProfitCollection>(database()).findAll();
}

// Looks up the fixed id 1, so totals stored under another id appear only in getAll.
std::optional<ProfitCollection> ProfitRepository::getTotals() const
{
    return collection().get(1);
}

} // namespace kavorlent
