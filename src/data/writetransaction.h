#pragma once

namespace kavorlent {

class AppDatabase;
class Store;

// One write transaction of the store, for the life of this object. Begun on a
// thread that already holds one of the same store, it joins it: only the
// outermost commit writes, and an abort anywhere (an exception leaving the scope,
// or a failed step) makes the whole transaction abort. On abort, records that
// received ids and links inside it are put back as they were.
//
//     WriteTransaction tx(appDatabase());
//     ProductRepository().update(product);
//     ProfitRepository().update(totals);
//     tx.commit();
class WriteTransaction {
public:
    // Throws StoreError when no transaction can be begun.
    explicit WriteTransaction(AppDatabase &database);
    explicit WriteTransaction(Store &store);
    // Aborts when commit() was not called (or threw).
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // Outermost: writes everything durably. Joined: hands over to the enclosing one.
    // Throws StoreError when the commit fails or a step of the transaction failed;
    // then nothing of the transaction is stored.
    void commit();

private:
    Store &m_store;
    bool m_open = true;
};

} // namespace kavorlent
