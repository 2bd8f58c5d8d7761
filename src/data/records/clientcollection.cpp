/*
 * Builds client records, making a new identity text only for those not read from the store.
 */
#include "clientcollection.h"

#include "creditcollection.h"
#include "identifiers.h"
#include "purchasecollection.h"

namespace kavorlent {

ClientCollection::ClientCollection()
    : identityForClient(newTimeBasedUuidText())
{
}

ClientCollection::ClientCollection(ReadFromStore) { }

} // namespace kavorlent
