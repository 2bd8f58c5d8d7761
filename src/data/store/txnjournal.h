#pragma once

#include <unordered_set>

namespace kavorlent::detail {

class TxnJournal;

// Record state that the store changes during a write transaction (an assigned id,
// a link binding or its saved mark). It remembers its state from before the first
// such change, so that an aborted transaction can put it back, and it leaves the
// journal when destroyed, so the journal never touches a dead object.
class TxnTracked {
public:
    TxnTracked() noexcept = default;
    // A copy joins the journal of its source, so an abort puts both back; an
    // assignment leaves the journal of the state it replaces.
    TxnTracked(const TxnTracked &other) noexcept { trackLike(other); }
    TxnTracked &operator=(const TxnTracked &other) noexcept
    {
        if (this != &other) {
            untrack();
            trackLike(other);
        }
        return *this;
    }
    virtual ~TxnTracked();

    virtual void rollBack() noexcept = 0; // back to the remembered state
    virtual void forget() noexcept = 0; // drop the remembered state

protected:
    // Joins the write transaction running on this thread, if any, and asks the
    // object to remember its state (only the first time in that transaction).
    // Const, as a lazy load through a const record changes state an abort undoes.
    void track() const;
    // Joins the same journal as other (a copy of a tracked object is tracked too).
    void trackLike(const TxnTracked &other) noexcept;
    // Leaves the journal without rolling back (the object took another's state).
    void untrack() noexcept;
    virtual void remember() const = 0; // into mutable members

private:
    friend class TxnJournal;
    mutable TxnJournal *m_journal = nullptr;
};

// The objects changed by the store during the running write transaction.
class TxnJournal {
public:
    TxnJournal();
    ~TxnJournal();
    TxnJournal(const TxnJournal &) = delete;
    TxnJournal &operator=(const TxnJournal &) = delete;

    void add(TxnTracked *object);
    void remove(TxnTracked *object) noexcept;
    void rollBackAll() noexcept;
    void forgetAll() noexcept;

    // The journal of the write transaction running on this thread, or nullptr.
    static TxnJournal *current();

private:
    std::unordered_set<TxnTracked *> m_objects;
    TxnJournal *m_previous = nullptr;
};

} // namespace kavorlent::detail
