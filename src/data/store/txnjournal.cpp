/*
 * Ties objects in memory to a write transaction, so that an abort can undo their changes too. An
 * object must call track before it changes; that has it remember its state and enters it in the
 * thread's current journal. rollBackAll or forgetAll later settles the entered objects. An
 * object's m_journal names the one journal it is in.
 */
#include "txnjournal.h"

namespace kavorlent::detail {

namespace {
thread_local TxnJournal *currentJournal = nullptr;
}

TxnTracked::~TxnTracked()
{
    if (m_journal)
        m_journal->remove(this);
}

void TxnTracked::track() const
{
    TxnJournal *journal = TxnJournal::current();
    // A second call keeps the state first remembered, so a rollback returns to that.
    if (!journal || m_journal == journal)
        return;
    // The journal rolls the object back on an abort: that is a change to it, even
    // when this step only read it.
    auto *self = const_cast<TxnTracked *>(this);
    if (m_journal)
        m_journal->remove(self);
    remember();
    journal->add(self);
    m_journal = journal;
}

void TxnTracked::trackLike(const TxnTracked &other) noexcept
{
    // Does not call remember: the object must already hold what its rollBack needs.
    if (other.m_journal && other.m_journal != m_journal) {
        if (m_journal)
            m_journal->remove(this);
        other.m_journal->add(this);
        m_journal = other.m_journal;
    }
}

void TxnTracked::untrack() noexcept
{
    if (m_journal) {
        m_journal->remove(this);
        m_journal = nullptr;
    }
}

TxnJournal::TxnJournal()
    : m_previous(currentJournal)
{
    currentJournal = this;
}

TxnJournal::~TxnJournal()
{
    forgetAll();
    currentJournal = m_previous;
}

void TxnJournal::add(TxnTracked *object)
{
    m_objects.insert(object);
}

void TxnJournal::remove(TxnTracked *object) noexcept
{
    m_objects.erase(object);
}

void TxnJournal::rollBackAll() noexcept
{
    // rollBack must not enter or remove objects here, as that would disturb the loop.
    for (TxnTracked *object : m_objects) {
        object->rollBack();
        object->m_journal = nullptr;
    }
    m_objects.clear();
}

void TxnJournal::forgetAll() noexcept
{
    for (TxnTracked *object : m_objects) {
        object->forget();
        object->m_journal = nullptr;
    }
    m_objects.clear();
}

TxnJournal *TxnJournal::current()
{
    return currentJournal;
}

} // namespace kavorlent::detail
