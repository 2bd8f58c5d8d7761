#pragma once

#include "appdatabase.h"
#include "clock.h"
#include "queries.h"

#include <utility>

namespace kavorlent {

// The common base of the repositories: the stateless access to the collection of
// record kind R. Each write operation is one write transaction, which joins the
// caller's when it already holds one, so a service can make one user action of
// several calls. Every operation throws StoreError when the store fails; a failed
// write stores nothing of its transaction.
template<class R> class Repository {
public:
    Repository() = default;
    explicit Repository(AppDatabase &database)
        : m_database(&database)
    {
    }

protected:
    AppDatabase &database() const { return m_database ? *m_database : appDatabase(); }
    const Collection<R> &collection() const { return database().template collection<R>(); }

    template<class Steps> void write(Steps &&steps) const
    {
        database().write(std::forward<Steps>(steps));
    }

private:
    AppDatabase *m_database = nullptr;
};

} // namespace kavorlent
