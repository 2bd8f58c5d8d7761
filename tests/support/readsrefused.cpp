#include "readsrefused.h"

#include "appdatabase.h"
#include "store.h"
#include "storeerror.h"

namespace kavorlent::test {

StoreReadsRefused::StoreReadsRefused()
{
    try {
        // The engine keeps a few hundred slots at most; a store that has no such bound
        // would take them all.
        while (m_readers.size() < 10000)
            m_readers.push_back(std::make_unique<StoreReader>(appDatabase().store()));
    } catch (const StoreError &) {
        m_active = true;
    }
}

StoreReadsRefused::~StoreReadsRefused() = default;

} // namespace kavorlent::test
