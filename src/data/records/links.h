#pragma once

#include "recordid.h"
#include "store/linkhandle.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace kavorlent {

class Store;

namespace detail {

// The store side of link fields, kept out of this header.
void requireLinkSave(const Store *store, qint64 owner);
void writeToOne(Store &store, const LinkHandle &link, qint64 owner, std::optional<qint64> target);
void writeToMany(Store &store, const LinkHandle &link, qint64 owner,
    const std::vector<qint64> &added, const std::vector<qint64> &removed);
void refuseUnsavedTarget();
void refuseRebinding();
// Reads the stored targets of a link; instantiated for every record kind. A target whose own
// bytes are damaged throws StoreError, unless `unreadable` is given: then it is passed over
// and counted there.
template<class T>
std::vector<std::shared_ptr<T>> readLinkTargets(
    Store &store, const LinkHandle &link, qint64 owner, int *unreadable = nullptr);

// What every link field shares: its binding to the store.
class LinkBase : public TxnTracked {
public:
    bool isAttached() const { return m_store != nullptr; }
    bool isLoaded() const { return m_loaded; }
    bool isChanged() const { return m_changed; }

    // Binds the link to its record once the store has saved or read that record.
    // A binding made by a save goes back when its write transaction fails; one made
    // by a read stays, since the record was in the store all along.
    // Throws StoreError when it is already bound to another collection.
    void attach(Store &store, const LinkHandle &link, qint64 owner, bool byRead = false)
    {
        if (m_store && (m_store != &store || !(m_link == link)))
            refuseRebinding();
        if (m_store == &store && m_owner == owner)
            return;
        if (!byRead)
            track();
        m_store = &store;
        m_link = link;
        m_owner = owner;
    }

    // Reads the stored targets when not loaded yet; changes not saved yet stay.
    // Throws StoreError when the store cannot be read.
    virtual void load() = 0;
    // Inside a write transaction: writes the link when changed, else nothing.
    // Throws StoreError outside a write transaction, when the record was never saved,
    // or when a target has no id yet (then nothing is written).
    virtual void save() = 0;

protected:
    LinkBase() = default;
    LinkBase(const LinkBase &) = default;
    LinkBase &operator=(const LinkBase &) = default;

    bool needsLoad() const { return m_store && !m_loaded; }

    // The binding and marks that a rollback puts back.
    struct State {
        Store *store;
        LinkHandle link;
        qint64 owner;
        bool loaded;
        bool changed;
    };
    State state() const { return { m_store, m_link, m_owner, m_loaded, m_changed }; }
    void restore(const State &state) noexcept
    {
        m_store = state.store;
        m_link = state.link;
        m_owner = state.owner;
        m_loaded = state.loaded;
        m_changed = state.changed;
    }

    Store *m_store = nullptr;
    LinkHandle m_link;
    qint64 m_owner = unassignedId;
    mutable bool m_loaded = false;
    bool m_changed = false;
};

template<class T> bool sameTarget(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    if (a == b)
        return true;
    return a && b && a->id.isAssigned() && a->id.value() == b->id.value();
}

} // namespace detail

// A link to at most one record. A link bound to the store reads its stored target
// on first access, unless a value was set before that.
template<class T> class ToOne final : public detail::LinkBase {
public:
    ToOne() = default;

    // The target, or nullptr for none. Throws StoreError when loading fails.
    T *value()
    {
        ensureLoaded();
        return m_value.get();
    }
    const T *value() const
    {
        ensureLoaded();
        return m_value.get();
    }
    // The shared target object (changes to it are seen by every holder).
    std::shared_ptr<T> target()
    {
        ensureLoaded();
        return m_value;
    }
    bool hasValue() const { return value() != nullptr; }
    // As target(), but a stored target whose own bytes are damaged gives nullptr and is
    // counted in `unreadable`, instead of failing the read; it is read again next time.
    // Throws StoreError when the store itself cannot be read.
    std::shared_ptr<T> readableTarget(int &unreadable)
    {
        if (!needsLoad() || m_changed)
            return target();
        int damaged = 0;
        auto targets = detail::readLinkTargets<T>(*m_store, m_link, m_owner, &damaged);
        if (damaged > 0) {
            unreadable += damaged;
            return nullptr;
        }
        track();
        m_value = targets.empty() ? nullptr : targets.front();
        m_loaded = true;
        return m_value;
    }

    void setValue(const T &target) { setValue(std::make_shared<T>(target)); }
    void setValue(std::shared_ptr<T> target)
    {
        m_value = std::move(target);
        m_changed = true;
    }
    void reset() { setValue(std::shared_ptr<T>()); }

    void load() override { ensureLoaded(); }

    void save() override
    {
        detail::requireLinkSave(m_store, m_owner);
        if (!m_changed)
            return;
        if (m_value && !m_value->id.isAssigned())
            detail::refuseUnsavedTarget();
        track();
        detail::writeToOne(*m_store, m_link, m_owner,
            m_value ? std::optional<qint64>(m_value->id.value()) : std::nullopt);
        m_changed = false;
        m_loaded = true;
    }

    void rollBack() noexcept override
    {
        if (!m_saved)
            return;
        restore(m_saved->state);
        m_value = std::move(m_saved->value);
        m_saved.reset();
    }
    void forget() noexcept override { m_saved.reset(); }

private:
    struct Saved {
        State state;
        std::shared_ptr<T> value;
    };

    void remember() const override { m_saved = Saved { state(), m_value }; }

    void ensureLoaded() const
    {
        if (!needsLoad())
            return;
        if (m_changed) { // a value set before any load wins over the stored one
            return;
        }
        auto targets = detail::readLinkTargets<T>(*m_store, m_link, m_owner);
        track();
        m_value = targets.empty() ? nullptr : targets.front();
        m_loaded = true;
    }

    // Loaded on first read, also through a const record.
    mutable std::shared_ptr<T> m_value;
    mutable std::optional<Saved> m_saved;
};

// A link to a set of records. A link bound to the store reads its stored members on
// first access; members added or removed before that are kept on top of them.
template<class T> class ToMany final : public detail::LinkBase {
public:
    using Members = std::vector<std::shared_ptr<T>>;

    ToMany() = default;

    // The members (stored ones first, in ascending id, then those added since).
    // Throws StoreError when loading fails.
    const Members &members() const
    {
        ensureLoaded();
        return m_members;
    }
    // Why the members cannot be read, as the store said it; "" once they are loaded. A
    // failed load is tried again at the next read.
    QString loadError() const
    {
        try {
            ensureLoaded();
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    }
    // As members(), but a stored member whose own bytes are damaged is passed over and counted
    // in `unreadable`, instead of failing the read. The link keeps such a partial list to
    // itself: its members() still load whole or not at all. Throws StoreError when the store
    // itself cannot be read.
    Members readableMembers(int &unreadable) const
    {
        if (!needsLoad())
            return m_members;
        int damaged = 0;
        Members members
            = withChanges(detail::readLinkTargets<T>(*m_store, m_link, m_owner, &damaged));
        if (damaged > 0) {
            unreadable += damaged;
            return members;
        }
        track();
        m_members = std::move(members);
        m_loaded = true;
        return m_members;
    }
    qsizetype size() const { return qsizetype(members().size()); }
    bool isEmpty() const { return members().empty(); }
    bool contains(qint64 id) const
    {
        return std::any_of(members().begin(), members().end(),
            [id](const auto &member) { return member->id.value() == id; });
    }
    auto begin() const { return members().begin(); }
    auto end() const { return members().end(); }

    void add(const T &member) { add(std::make_shared<T>(member)); }
    // The last of an add and a remove of one record is what a save writes: adding a
    // stored member again or removing a non-member writes nothing the store lacks.
    void add(std::shared_ptr<T> member)
    {
        eraseMatch(m_removed, member);
        if (!hasMatch(m_added, member))
            m_added.push_back(member);
        if (!m_store || m_loaded) {
            if (std::none_of(m_members.begin(), m_members.end(),
                    [&](const auto &m) { return detail::sameTarget(m, member); }))
                m_members.push_back(member);
        }
        m_changed = true;
    }
    void remove(const T &member) { remove(std::make_shared<T>(member)); }
    void remove(std::shared_ptr<T> member)
    {
        eraseMatch(m_added, member);
        if (!hasMatch(m_removed, member))
            m_removed.push_back(member);
        eraseMatch(m_members, member);
        m_changed = true;
    }

    void load() override { ensureLoaded(); }

    void save() override
    {
        detail::requireLinkSave(m_store, m_owner);
        if (!m_changed)
            return;
        std::vector<qint64> added, removed;
        for (const auto &member : m_added) {
            if (!member->id.isAssigned())
                detail::refuseUnsavedTarget();
            added.push_back(member->id.value());
        }
        for (const auto &member : m_removed) {
            if (!member->id.isAssigned())
                detail::refuseUnsavedTarget();
            removed.push_back(member->id.value());
        }
        track();
        detail::writeToMany(*m_store, m_link, m_owner, added, removed);
        m_added.clear();
        m_removed.clear();
        m_changed = false;
    }

    void rollBack() noexcept override
    {
        if (!m_saved)
            return;
        restore(m_saved->state);
        m_members = std::move(m_saved->members);
        m_added = std::move(m_saved->added);
        m_removed = std::move(m_saved->removed);
        m_saved.reset();
    }
    void forget() noexcept override { m_saved.reset(); }

private:
    struct Saved {
        State state;
        Members members, added, removed;
    };

    void remember() const override { m_saved = Saved { state(), m_members, m_added, m_removed }; }

    static bool hasMatch(const Members &list, const std::shared_ptr<T> &member)
    {
        return std::any_of(
            list.begin(), list.end(), [&](const auto &m) { return detail::sameTarget(m, member); });
    }

    static bool eraseMatch(Members &list, const std::shared_ptr<T> &member)
    {
        const auto found = std::find_if(
            list.begin(), list.end(), [&](const auto &m) { return detail::sameTarget(m, member); });
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    }

    // The stored members with the changes not saved yet on top.
    Members withChanges(Members members) const
    {
        for (const auto &member : m_removed)
            eraseMatch(members, member);
        for (const auto &member : m_added) {
            if (std::none_of(members.begin(), members.end(),
                    [&](const auto &m) { return detail::sameTarget(m, member); }))
                members.push_back(member);
        }
        return members;
    }

    void ensureLoaded() const
    {
        if (!needsLoad())
            return;
        Members members = withChanges(detail::readLinkTargets<T>(*m_store, m_link, m_owner));
        track();
        m_members = std::move(members);
        m_loaded = true;
    }

    // Loaded on first read, also through a const record.
    mutable Members m_members;
    Members m_added;
    Members m_removed;
    mutable std::optional<Saved> m_saved;
};

} // namespace kavorlent
