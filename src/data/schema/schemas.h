#pragma once

#include "records.h"
#include "recordschema.h"

#include <vector>

namespace kavorlent {

// The fourteen schemas, each the constant of its record kind.
template<> const RecordSchema<Product> &schemaOf<Product>();
template<> const RecordSchema<BillingItemCollection> &schemaOf<BillingItemCollection>();
template<> const RecordSchema<PurchaseCollection> &schemaOf<PurchaseCollection>();
template<> const RecordSchema<CreditCollection> &schemaOf<CreditCollection>();
template<> const RecordSchema<Supplier> &schemaOf<Supplier>();
template<> const RecordSchema<ClientCollection> &schemaOf<ClientCollection>();
template<> const RecordSchema<CategoryCollection> &schemaOf<CategoryCollection>();
template<> const RecordSchema<ProfitCollection> &schemaOf<ProfitCollection>();
template<> const RecordSchema<RecepieCollection> &schemaOf<RecepieCollection>();
template<> const RecordSchema<ZakatCollection> &schemaOf<ZakatCollection>();
template<> const RecordSchema<Worker> &schemaOf<Worker>();
template<> const RecordSchema<WorkerAttendance> &schemaOf<WorkerAttendance>();
template<> const RecordSchema<CashierSession> &schemaOf<CashierSession>();
template<> const RecordSchema<StoreCollection> &schemaOf<StoreCollection>();

// The collections in the order in which the store is opened with them.
std::vector<CollectionInfo> allCollectionInfos();

} // namespace kavorlent
