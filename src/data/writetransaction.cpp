/*
 * Pairs a successful beginWrite with one later commitWrite or abortWrite.
 */
#include "writetransaction.h"

#include "appdatabase.h"
#include "store.h"

namespace kavorlent {

WriteTransaction::WriteTransaction(AppDatabase &database)
    : WriteTransaction(database.store())
{
}

WriteTransaction::WriteTransaction(Store &store)
    : m_store(store)
{
    m_store.beginWrite();
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        m_store.abortWrite();
}

void WriteTransaction::commit()
{
    if (!m_open)
        throw StoreError(QStringLiteral("This change was already finished."));
    // Cleared before the call, so that the destructor does not abort after a commitWrite that
    // throws.
    m_open = false;
    m_store.commitWrite();
}

} // namespace kavorlent
