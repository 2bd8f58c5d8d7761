// LMDB's file layout (versions 0.9.x, 64-bit), and a bounds-checked walk over it.
#include "lmdblayout.h"

#include <lmdb.h>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace kavorlent::lmdblayout {

namespace {

// Page header: page number (8), pad (2), flags (2), then lower and upper free bounds
// (2 + 2), or for the first page of an overflow run its number of pages (4).
constexpr std::size_t headerSize = 16;
constexpr std::size_t padAt = 8;
constexpr std::size_t flagsAt = 10;
constexpr std::size_t lowerAt = 12;
constexpr std::size_t upperAt = 14;
constexpr std::size_t overflowPagesAt = 12;

constexpr quint16 branchPage = 0x01;
constexpr quint16 leafPage = 0x02;
constexpr quint16 overflowPage = 0x04;
constexpr quint16 metaPage = 0x08;
constexpr quint16 fixedLeafPage = 0x20; // keys of one size, without nodes
constexpr quint16 dirtyPage = 0x10; // left set in the sub-pages written with their node
constexpr quint16 subPage = 0x40; // a small page of duplicates inside a leaf node

// The meta, after the page header: magic (4), version (4), address (8), map size (8),
// the free-page table's record then the main table's (48 each), last page (8) and
// transaction id (8). The free table's record holds the page size in its pad.
constexpr std::size_t magicAt = headerSize;
constexpr std::size_t versionAt = headerSize + 4;
constexpr std::size_t freeRecordAt = headerSize + 24;
constexpr std::size_t mainRecordAt = headerSize + 72;
constexpr std::size_t lastPageAt = headerSize + 120;
constexpr std::size_t txnIdAt = headerSize + 128;
constexpr std::size_t metaEnd = headerSize + 136;
constexpr quint32 magic = 0xBEEFC0DE;
constexpr quint32 dataVersion = 1;

// A table's record: pad (4; the key size of fixed-size keys), flags (2), depth (2),
// branch, leaf and overflow page counts, entries and root page (8 each).
constexpr std::size_t recordSize = 48;
constexpr quint64 noPage = ~quint64(0);

// A node: data size or child page (2 + 2), flags (2), key size (2), then key and data.
constexpr std::size_t nodeHeader = 8;
constexpr quint16 bigData = 0x01; // the data lies in an overflow run; the node holds its page
constexpr quint16 subData = 0x02; // the data is a table's record
constexpr quint16 dupData = 0x04; // the data holds duplicates: a sub-page or a table

constexpr unsigned largestKey = 511; // LMDB's own limit, as built by default
constexpr unsigned deepestTree = 32; // a cursor's stack
constexpr quint16 knownTableFlags = MDB_REVERSEKEY | MDB_DUPSORT | MDB_INTEGERKEY | MDB_DUPFIXED
    | MDB_INTEGERDUP | MDB_REVERSEDUP;

template<class T> T read(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

struct Record {
    quint32 pad = 0;
    quint16 flags = 0;
    quint16 depth = 0;
    quint64 branchPages = 0, leafPages = 0, overflowPages = 0, entries = 0, root = noPage;
};

Record readRecord(const char *at)
{
    Record r;
    r.pad = read<quint32>(at);
    r.flags = read<quint16>(at + 4);
    r.depth = read<quint16>(at + 6);
    r.branchPages = read<quint64>(at + 8);
    r.leafPages = read<quint64>(at + 16);
    r.overflowPages = read<quint64>(at + 24);
    r.entries = read<quint64>(at + 32);
    r.root = read<quint64>(at + 40);
    return r;
}

enum class Order { Bytes, Reversed, Integer };

int compareKeys(Order order, QByteArrayView a, QByteArrayView b)
{
    switch (order) {
    case Order::Bytes: {
        const qsizetype common = std::min(a.size(), b.size());
        if (const int c = std::memcmp(a.data(), b.data(), size_t(common)))
            return c;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    case Order::Reversed: {
        qsizetype i = a.size(), j = b.size();
        while (i > 0 && j > 0) {
            const int c = int(quint8(a[--i])) - int(quint8(b[--j]));
            if (c)
                return c;
        }
        return i > 0 ? 1 : j > 0 ? -1 : 0;
    }
    case Order::Integer: {
        // Native unsigned integers of one size; the highest byte lies last (little endian)
        // or first.
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        for (qsizetype k = 0; k < a.size(); ++k) {
            const qsizetype at
                = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? a.size() - 1 - k : k;
            const int c = int(quint8(a[at])) - int(quint8(b[at]));
            if (c)
                return c;
        }
        return 0;
    }
    }
    return 0;
}

// What the entries of a tree are.
enum class Kind {
    Free, // the free-page table: integer keys, lists of pages as data
    Main, // the main table: the named tables' records
    Named, // a named table
    Duplicates, // the duplicates of one key of a table that keeps several per key
};

struct Tree {
    Kind kind = Kind::Named;
    Record record;
    Order keyOrder = Order::Bytes;
    Order dupOrder = Order::Bytes; // for the duplicates of a named table
    QString name;
    QByteArray key; // a named table's own name
};

struct Counts {
    quint64 branch = 0, leaf = 0, overflow = 0, entries = 0;
};

// The node of a page of `size` bytes that the offset in slot `slot` names, or null when
// that offset lies among the page's offsets, is odd, or leaves no room for a node header.
const char *nodeAt(const char *page, unsigned slot, quint16 upper, std::size_t size)
{
    const quint16 at = read<quint16>(page + headerSize + 2 * slot);
    if (at < upper || at % 2 || std::size_t(at) + nodeHeader > size)
        return nullptr;
    return page + at;
}

class Walker {
public:
    Walker(const char *base, quint64 pages, std::size_t pageSize, const Reach &reach)
        : m_base(base)
        , m_pages(pages)
        , m_pageSize(pageSize)
        , m_reach(reach)
        , m_seen(size_t(pages), false)
    {
    }

    std::optional<QString> problem() const { return m_problem; }
    std::size_t pagesChecked() const { return m_checked; }

    bool checkTree(const Tree &tree)
    {
        const Record &r = tree.record;
        if (r.root == noPage) {
            if (r.depth != 0 || r.entries != 0 || r.branchPages || r.leafPages || r.overflowPages)
                return fail(QStringLiteral("the record of %1").arg(tree.name));
            return true;
        }
        if (r.depth == 0 || r.depth > deepestTree)
            return fail(QStringLiteral("the record of %1").arg(tree.name));
        Counts counts;
        if (!checkPage(tree, r.root, 1, counts))
            return false;
        if (counts.branch != r.branchPages || counts.leaf != r.leafPages
            || counts.overflow != r.overflowPages || counts.entries != r.entries)
            return fail(QStringLiteral("the counts of %1").arg(tree.name));
        return true;
    }

    // Checks the pages of the named tables found in the main table, the smallest first.
    // A damaged table does not end the walk: the tables after it are still told sound
    // when they are, so that what is sound of a damaged shop can still be read.
    bool checkNamedTables()
    {
        std::stable_sort(m_named.begin(), m_named.end(),
            [](const Tree &a, const Tree &b) { return size(a.record) < size(b.record); });
        bool sound = true;
        for (const Tree &tree : m_named) {
            if (m_reach.stop && m_reach.stop->load(std::memory_order_relaxed))
                return false;
            if (!checkTree(tree)) {
                sound = false;
                continue;
            }
            if (m_reach.tableSound)
                m_reach.tableSound(tree.key);
        }
        return sound;
    }

private:
    bool fail(const QString &what)
    {
        if (!m_problem)
            m_problem = what;
        return false;
    }

    QString pageText(const Tree &tree, quint64 page) const
    {
        return QStringLiteral("page %1 of %2").arg(page).arg(tree.name);
    }

    // Marks pages [first, first + count) as used by one tree; each may be used once.
    bool take(const Tree &tree, quint64 first, quint64 count)
    {
        if (first < 2 || first >= m_pages || count > m_pages - first)
            return fail(
                QStringLiteral("%1 lies beyond the end of the file").arg(pageText(tree, first)));
        for (quint64 p = first; p < first + count; ++p) {
            if (m_seen[size_t(p)])
                return fail(QStringLiteral("%1 is used twice").arg(pageText(tree, p)));
            m_seen[size_t(p)] = true;
        }
        m_checked += size_t(count);
        return true;
    }

    bool checkPage(const Tree &tree, quint64 number, unsigned level, Counts &counts)
    {
        if (!take(tree, number, 1))
            return false;
        if (m_reach.stop && m_reach.stop->load(std::memory_order_relaxed))
            return false;
        const char *page = m_base + number * m_pageSize;
        if (read<quint64>(page) != number)
            return fail(QStringLiteral("%1 does not carry its number").arg(pageText(tree, number)));
        const quint16 flags = read<quint16>(page + flagsAt);
        const bool leaf = level == tree.record.depth;
        const bool fixed = tree.kind == Kind::Duplicates && (tree.record.flags & MDB_DUPFIXED);
        const quint16 expected
            = leaf ? quint16(leafPage | (fixed ? fixedLeafPage : 0)) : branchPage;
        if (flags != expected)
            return fail(QStringLiteral("%1 is of the wrong kind").arg(pageText(tree, number)));
        const quint16 lower = read<quint16>(page + lowerAt);
        const quint16 upper = read<quint16>(page + upperAt);
        if (lower < headerSize || (lower - headerSize) % 2 || lower > upper || upper > m_pageSize)
            return fail(QStringLiteral("the header of %1").arg(pageText(tree, number)));
        const unsigned keys = (lower - headerSize) / 2;
        if (keys == 0)
            return fail(QStringLiteral("%1 is empty").arg(pageText(tree, number)));
        if (leaf) {
            ++counts.leaf;
            if (fixed)
                return checkFixedKeys(
                    tree, page, m_pageSize, tree.record.pad, keys, counts, pageText(tree, number));
            return checkLeaf(tree, page, keys, upper, counts, number);
        }
        ++counts.branch;
        QByteArrayView previous;
        for (unsigned i = 0; i < keys; ++i) {
            const char *node = nodeAt(page, i, upper, m_pageSize);
            if (!node)
                return fail(QStringLiteral("a node of %1").arg(pageText(tree, number)));
            const size_t at = size_t(node - page);
            const quint16 keySize = read<quint16>(node + 6);
            if (keySize > largestKey || at + nodeHeader + keySize > m_pageSize)
                return fail(QStringLiteral("a key of %1").arg(pageText(tree, number)));
            const QByteArrayView key(node + nodeHeader, keySize);
            // The first key of a branch page stands for everything below the second.
            if (i >= 2 && compareKeys(tree.keyOrder, previous, key) >= 0)
                return fail(
                    QStringLiteral("the keys of %1 are out of order").arg(pageText(tree, number)));
            previous = key;
            const quint64 child = quint64(read<quint16>(node))
                | quint64(read<quint16>(node + 2)) << 16 | quint64(read<quint16>(node + 4)) << 32;
            if (!checkPage(tree, child, level + 1, counts))
                return false;
        }
        return true;
    }

    // A leaf whose keys are all of one size and stand one after another (duplicates of
    // one size): in a page of its own or in a sub-page of `size` bytes.
    bool checkFixedKeys(const Tree &tree, const char *page, size_t size, quint32 keySize,
        unsigned keys, Counts &counts, const QString &where)
    {
        if (keySize == 0 || keySize > largestKey || headerSize + size_t(keys) * keySize > size)
            return fail(QStringLiteral("the keys of %1").arg(where));
        for (unsigned i = 1; i < keys; ++i) {
            const QByteArrayView a(page + headerSize + size_t(i - 1) * keySize, keySize);
            const QByteArrayView b(page + headerSize + size_t(i) * keySize, keySize);
            if (compareKeys(tree.keyOrder, a, b) >= 0)
                return fail(QStringLiteral("the keys of %1 are out of order").arg(where));
        }
        counts.entries += keys;
        return true;
    }

    bool checkLeaf(const Tree &tree, const char *page, unsigned keys, quint16 upper, Counts &counts,
        quint64 number)
    {
        const bool duplicates = tree.kind == Kind::Named && (tree.record.flags & MDB_DUPSORT);
        QByteArrayView previous;
        for (unsigned i = 0; i < keys; ++i) {
            const char *node = nodeAt(page, i, upper, m_pageSize);
            if (!node)
                return fail(QStringLiteral("a node of %1").arg(pageText(tree, number)));
            const size_t at = size_t(node - page);
            const quint32 dataSize
                = quint32(read<quint16>(node)) | quint32(read<quint16>(node + 2)) << 16;
            const quint16 flags = read<quint16>(node + 4);
            const quint16 keySize = read<quint16>(node + 6);
            const size_t held = (flags & bigData) ? sizeof(quint64) : dataSize;
            if (keySize > largestKey || at + nodeHeader + keySize + held > m_pageSize)
                return fail(QStringLiteral("a node of %1").arg(pageText(tree, number)));
            const QByteArrayView key(node + nodeHeader, keySize);
            if (i > 0 && compareKeys(tree.keyOrder, previous, key) >= 0)
                return fail(
                    QStringLiteral("the keys of %1 are out of order").arg(pageText(tree, number)));
            previous = key;
            const char *data = node + nodeHeader + keySize;

            bool fits = false;
            switch (flags) {
            case 0:
                fits = tree.kind != Kind::Duplicates || dataSize == 0;
                counts.entries += 1;
                break;
            case bigData:
                fits = tree.kind == Kind::Free || (tree.kind == Kind::Named && !duplicates);
                if (fits && !checkOverflow(tree, read<quint64>(data), dataSize, counts))
                    return false;
                counts.entries += 1;
                break;
            case subData:
                fits = tree.kind == Kind::Main && dataSize == recordSize;
                if (fits && !checkNamed(key, data))
                    return false;
                counts.entries += 1;
                break;
            case dupData:
                fits = duplicates && dataSize >= headerSize;
                if (fits && !checkSubPage(tree, data, dataSize, counts, pageText(tree, number)))
                    return false;
                break;
            case dupData | subData: {
                fits = duplicates && dataSize == recordSize;
                if (!fits)
                    break;
                Tree dups;
                dups.kind = Kind::Duplicates;
                dups.record = readRecord(data);
                dups.keyOrder = tree.dupOrder;
                dups.name = tree.name;
                const quint16 allowed = MDB_DUPFIXED | MDB_INTEGERKEY;
                if ((dups.record.flags & ~allowed)
                    || bool(dups.record.flags & MDB_DUPFIXED)
                        != bool(tree.record.flags & MDB_DUPFIXED))
                    return fail(
                        QStringLiteral("a record of duplicates in %1").arg(pageText(tree, number)));
                if (!checkTree(dups))
                    return false;
                counts.entries += dups.record.entries;
                break;
            }
            default:
                break;
            }
            if (!fits)
                return fail(QStringLiteral("a node of %1").arg(pageText(tree, number)));
        }
        return true;
    }

    bool checkOverflow(const Tree &tree, quint64 first, quint32 dataSize, Counts &counts)
    {
        if (first < 2 || first >= m_pages)
            return fail(QStringLiteral("a large value of %1 lies beyond the end of the file")
                            .arg(tree.name));
        const char *page = m_base + first * m_pageSize;
        const quint32 runPages = read<quint32>(page + overflowPagesAt);
        const quint64 needed = (headerSize - 1 + quint64(dataSize)) / m_pageSize + 1;
        if (read<quint64>(page) != first || read<quint16>(page + flagsAt) != overflowPage
            || runPages < needed)
            return fail(QStringLiteral("%1 is not the large value it should hold")
                            .arg(pageText(tree, first)));
        if (!take(tree, first, runPages))
            return false;
        counts.overflow += runPages;
        return true;
    }

    bool checkSubPage(
        const Tree &tree, const char *page, quint32 size, Counts &counts, const QString &where)
    {
        const bool fixed = tree.record.flags & MDB_DUPFIXED;
        const quint16 flags = read<quint16>(page + flagsAt);
        const quint16 lower = read<quint16>(page + lowerAt);
        const quint16 upper = read<quint16>(page + upperAt);
        if ((flags & ~dirtyPage) != quint16(leafPage | subPage | (fixed ? fixedLeafPage : 0))
            || lower < headerSize || (lower - headerSize) % 2 || lower > upper || upper > size)
            return fail(QStringLiteral("duplicates held in %1").arg(where));
        const unsigned keys = (lower - headerSize) / 2;
        if (keys == 0)
            return fail(QStringLiteral("duplicates held in %1").arg(where));
        Tree dups;
        dups.kind = Kind::Duplicates;
        dups.keyOrder = tree.dupOrder;
        dups.name = tree.name;
        if (fixed)
            return checkFixedKeys(
                dups, page, size, read<quint16>(page + padAt), keys, counts, where);
        QByteArrayView previous;
        for (unsigned i = 0; i < keys; ++i) {
            const char *node = nodeAt(page, i, upper, size);
            if (!node)
                return fail(QStringLiteral("duplicates held in %1").arg(where));
            const quint16 keySize = read<quint16>(node + 6);
            if (read<quint16>(node + 4) != 0 || keySize > largestKey
                || size_t(node - page) + nodeHeader + keySize > size)
                return fail(QStringLiteral("duplicates held in %1").arg(where));
            const QByteArrayView key(node + nodeHeader, keySize);
            if (i > 0 && compareKeys(dups.keyOrder, previous, key) >= 0)
                return fail(
                    QStringLiteral("the duplicates held in %1 are out of order").arg(where));
            previous = key;
        }
        counts.entries += keys;
        return true;
    }

    static quint64 size(const Record &r) { return r.branchPages + r.leafPages + r.overflowPages; }

    // A named table found through the main table: its record now, its pages (when the
    // reach takes them) once the main table is found sound.
    bool checkNamed(QByteArrayView name, const char *data)
    {
        Tree tree;
        tree.kind = Kind::Named;
        tree.record = readRecord(data);
        tree.name = QStringLiteral("the table %1").arg(QString::fromUtf8(name).left(80));
        const quint16 flags = tree.record.flags;
        if (flags & ~knownTableFlags)
            return fail(QStringLiteral("the record of %1").arg(tree.name));
        tree.keyOrder = (flags & MDB_INTEGERKEY) ? Order::Integer
            : (flags & MDB_REVERSEKEY)           ? Order::Reversed
                                                 : Order::Bytes;
        tree.dupOrder = (flags & MDB_INTEGERDUP) ? Order::Integer
            : (flags & MDB_REVERSEDUP)           ? Order::Reversed
                                                 : Order::Bytes;
        tree.key = name.toByteArray();
        const Record &r = tree.record;
        const bool whole = m_reach.everything
            || std::any_of(m_reach.tables.begin(), m_reach.tables.end(),
                [name](const QByteArray &table) { return QByteArrayView(table) == name; });
        if (!whole) {
            const bool empty = r.root == noPage;
            if (empty ? r.depth != 0 || r.entries != 0
                      : r.root < 2 || r.root >= m_pages || r.depth == 0 || r.depth > deepestTree)
                return fail(QStringLiteral("the record of %1").arg(tree.name));
            return true;
        }
        m_named.push_back(std::move(tree));
        return true;
    }

    const char *m_base;
    quint64 m_pages;
    std::size_t m_pageSize;
    const Reach &m_reach;
    std::vector<bool> m_seen;
    std::size_t m_checked = 0;
    std::optional<QString> m_problem;
    std::vector<Tree> m_named; // named tables whose pages are still to be checked
};

struct Meta {
    Record freeTable, mainTable;
    quint32 pageSize = 0;
    quint64 lastPage = 0;
    quint64 txnId = 0;
};

// The meta page at `page` (its number `number`), when it is one.
std::optional<Meta> readMeta(const char *page, quint64 number)
{
    if (read<quint64>(page) != number || read<quint16>(page + flagsAt) != metaPage
        || read<quint32>(page + magicAt) != magic || read<quint32>(page + versionAt) != dataVersion)
        return std::nullopt;
    Meta meta;
    meta.freeTable = readRecord(page + freeRecordAt);
    meta.mainTable = readRecord(page + mainRecordAt);
    meta.pageSize = meta.freeTable.pad;
    meta.lastPage = read<quint64>(page + lastPageAt);
    meta.txnId = read<quint64>(page + txnIdAt);
    return meta;
}

bool pageSizeIsSane(quint32 size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

bool rootIsSane(const Record &r, quint64 lastPage)
{
    return r.root == noPage || (r.root >= 2 && r.root <= lastPage);
}

// Walks the snapshot of `meta` over `pages` pages from `base`.
std::optional<QString> walk(const char *base, quint64 bytes, const Meta &meta, const Reach &reach,
    std::size_t *pagesChecked)
{
    const quint64 pages = bytes / meta.pageSize;
    if (meta.lastPage < 1 || meta.lastPage >= pages)
        return QStringLiteral("it is shorter than the data it holds");
    if ((meta.mainTable.flags & ~knownTableFlags) || !rootIsSane(meta.mainTable, meta.lastPage)
        || !rootIsSane(meta.freeTable, meta.lastPage))
        return QStringLiteral("its meta page");
    Walker walker(base, meta.lastPage + 1, meta.pageSize, reach);
    Tree free;
    free.kind = Kind::Free;
    free.record = meta.freeTable;
    free.record.flags = 0; // the free table's flags hold the file's own
    free.keyOrder = Order::Integer;
    free.name = QStringLiteral("the free-page table");
    Tree main;
    main.kind = Kind::Main;
    main.record = meta.mainTable;
    main.keyOrder = (main.record.flags & MDB_INTEGERKEY) ? Order::Integer
        : (main.record.flags & MDB_REVERSEKEY)           ? Order::Reversed
                                                         : Order::Bytes;
    main.name = QStringLiteral("the main table");
    walker.checkTree(free) && walker.checkTree(main) && walker.checkNamedTables();
    if (pagesChecked)
        *pagesChecked = walker.pagesChecked() + 2;
    return walker.problem();
}

// The first overflow page named by a leaf under `page`, or 0.
quint64 firstOverflow(
    const char *base, std::size_t pageSize, quint64 pages, quint64 page, int depth)
{
    if (page >= pages || depth > int(deepestTree))
        return 0;
    const char *at = base + page * pageSize;
    const unsigned keys = (read<quint16>(at + lowerAt) - headerSize) / 2;
    const bool branch = read<quint16>(at + flagsAt) == branchPage;
    for (unsigned i = 0; i < keys; ++i) {
        const char *node = at + read<quint16>(at + headerSize + 2 * i);
        if (branch) {
            const quint64 child = quint64(read<quint16>(node))
                | quint64(read<quint16>(node + 2)) << 16 | quint64(read<quint16>(node + 4)) << 32;
            if (const quint64 found = firstOverflow(base, pageSize, pages, child, depth + 1))
                return found;
        } else if (read<quint16>(node + 4) == bigData) {
            return read<quint64>(node + nodeHeader + read<quint16>(node + 6));
        }
    }
    return 0;
}

} // namespace

std::optional<TablePages> findPages(QByteArrayView file, QByteArrayView table)
{
    if (quint64(file.size()) < metaEnd)
        return std::nullopt;
    const std::optional<Meta> first = readMeta(file.data(), 0);
    if (!first || !pageSizeIsSane(first->pageSize))
        return std::nullopt;
    const std::optional<Meta> second = readMeta(file.data() + first->pageSize, 1);
    if (!second)
        return std::nullopt;
    const Meta &meta = first->txnId < second->txnId ? *second : *first;
    const std::size_t size = meta.pageSize;
    const quint64 pages = quint64(file.size()) / size;
    TablePages found;
    found.pageSize = size;
    found.mainTable = meta.mainTable.root;
    if (meta.mainTable.depth != 1 || found.mainTable >= pages)
        return std::nullopt; // the main table of a small shop fits one page
    const char *main = file.data() + found.mainTable * size;
    const unsigned keys = (read<quint16>(main + lowerAt) - headerSize) / 2;
    for (unsigned i = 0; i < keys; ++i) {
        const char *node = main + read<quint16>(main + headerSize + 2 * i);
        const quint16 keySize = read<quint16>(node + 6);
        if (QByteArrayView(node + nodeHeader, keySize) != table)
            continue;
        const Record record = readRecord(node + nodeHeader + keySize);
        if (record.root >= pages)
            return std::nullopt;
        found.root = record.root;
        quint64 page = record.root;
        for (int level = 1; level < record.depth; ++level) {
            found.branch = page;
            const char *at = file.data() + page * size;
            const char *child = at + read<quint16>(at + headerSize);
            page = quint64(read<quint16>(child)) | quint64(read<quint16>(child + 2)) << 16
                | quint64(read<quint16>(child + 4)) << 32;
            if (page >= pages)
                return std::nullopt;
        }
        found.leaf = page;
        found.overflow = firstOverflow(file.data(), size, pages, record.root, 1);
        return found;
    }
    return std::nullopt;
}

bool isKnownVersion(int major, int minor, int patch)
{
    // Every 0.9 release keeps data version 1 with this layout; 64-bit page numbers only.
    return sizeof(std::size_t) == 8 && major == 0 && minor == 9 && patch >= 0;
}

bool engineIsKnown()
{
    int major = 0, minor = 0, patch = 0;
    mdb_version(&major, &minor, &patch);
    return isKnownVersion(major, minor, patch);
}

QString engineVersion()
{
    int major = 0, minor = 0, patch = 0;
    mdb_version(&major, &minor, &patch);
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

quint64 pageNumber(const void *page)
{
    return read<quint64>(static_cast<const char *>(page));
}

bool isMetaPage(const void *page)
{
    return read<quint32>(static_cast<const char *>(page) + magicAt) == magic;
}

std::optional<QString> checkFile(QByteArrayView file, const Reach &reach, std::size_t *pagesChecked)
{
    if (pagesChecked)
        *pagesChecked = 0;
    const char *bytes = file.data();
    const quint64 size = quint64(file.size());
    if (size < metaEnd)
        return QStringLiteral("it is shorter than its first page");
    const std::optional<Meta> first = readMeta(bytes, 0);
    if (!first || !pageSizeIsSane(first->pageSize))
        return QStringLiteral("its first meta page");
    if (size < quint64(first->pageSize) + metaEnd)
        return QStringLiteral("it is shorter than its second page");
    const std::optional<Meta> second = readMeta(bytes + first->pageSize, 1);
    if (!second || second->pageSize != first->pageSize)
        return QStringLiteral("its second meta page");
    for (const Meta *meta : { &*first, &*second }) {
        if (!rootIsSane(meta->freeTable, meta->lastPage)
            || !rootIsSane(meta->mainTable, meta->lastPage))
            return QStringLiteral("its meta page");
    }
    // LMDB takes the later snapshot, the first one when both are of the same transaction.
    const Meta &used = first->txnId < second->txnId ? *second : *first;
    return walk(bytes, size, used, reach, pagesChecked);
}

std::optional<QString> checkSnapshot(const char *map, quint64 mappedBytes, quint64 txnId,
    const Reach &reach, bool *snapshotFound, std::size_t *pagesChecked)
{
    *snapshotFound = false;
    if (pagesChecked)
        *pagesChecked = 0;
    if (mappedBytes < metaEnd)
        return std::nullopt;
    const std::optional<Meta> first = readMeta(map, 0);
    if (!first || !pageSizeIsSane(first->pageSize) || mappedBytes < first->pageSize + metaEnd)
        return std::nullopt;
    // A meta page copied while a commit rewrote it is told by its transaction id, which
    // must still name the snapshot once it is copied.
    for (quint64 number : { quint64(0), quint64(1) }) {
        const char *page = map + number * first->pageSize;
        const std::optional<Meta> meta = readMeta(page, number);
        if (!meta || meta->txnId != txnId || meta->pageSize != first->pageSize)
            continue;
        std::atomic_thread_fence(std::memory_order_acquire);
        if (read<quint64>(page + txnIdAt) != txnId)
            continue;
        *snapshotFound = true;
        return walk(map, mappedBytes, *meta, reach, pagesChecked);
    }
    return std::nullopt;
}

} // namespace kavorlent::lmdblayout
