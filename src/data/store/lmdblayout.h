#pragma once

// What the store knows of LMDB's own file layout, which LMDB keeps private: the page
// header, the meta pages, the nodes of branch and leaf pages. Everything that reads a
// page of the file without LMDB lives here, and holds only for the LMDB versions that
// isKnownVersion() accepts.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kavorlent::lmdblayout {

// Whether this layout is the one of LMDB major.minor.patch (in a 64-bit build).
bool isKnownVersion(int major, int minor, int patch);
// The same for the LMDB this program runs with, asked at run time.
bool engineIsKnown();
QString engineVersion(); // "0.9.24"

// The page number that every page of the file carries in its first bytes.
quint64 pageNumber(const void *page);
// Whether this page is a meta page (LMDB's magic number after its header).
bool isMetaPage(const void *page);

// How far the structure check goes.
struct Reach {
    // Every page of every named table, and the overflow pages of large values; else only
    // the meta pages, the free-page table, the main table, the records of the named
    // tables it lists, and the pages of the named tables in `tables`.
    bool everything = true;
    std::vector<QByteArray> tables;
    // Set from another thread, stops the check early (it then finds nothing).
    const std::atomic<bool> *stop = nullptr;
    // Told the name of each named table once all its pages are found sound. The named
    // tables are checked after the main table, the smallest first, so that the small
    // ones are told early.
    std::function<void(QByteArrayView name)> tableSound;
};

// Checks the structure of an LMDB file held whole in `file`, as its bytes are, before
// LMDB walks it: both meta pages, and every page reachable from the meta page in use
// (page numbers inside the file, page kind and header fields sane, nodes inside their
// page, overflow runs inside the file, keys in order, page and entry counts as the
// tables say). Gives what is wrong in a few words, or nothing when the file is sound.
// `pagesChecked`, when given, receives the number of pages looked at.
std::optional<QString> checkFile(
    QByteArrayView file, const Reach &reach, std::size_t *pagesChecked = nullptr);

// The same over the snapshot whose transaction id is `txnId`, in the file as LMDB mapped
// it (`mappedBytes` from `map` hold the file's pages). A read transaction must hold that
// snapshot meanwhile. `snapshotFound` tells whether a meta page still named it (a later
// commit may have written over it); nothing is checked when none does.
std::optional<QString> checkSnapshot(const char *map, quint64 mappedBytes, quint64 txnId,
    const Reach &reach, bool *snapshotFound, std::size_t *pagesChecked = nullptr);

// Where some pages of a named table lie in a sound file, for tests that damage them:
// its root, a branch page (0 when the tree has none), its first leaf and the first
// overflow page of a large value (0 when it has none); and the main table's root.
struct TablePages {
    quint64 mainTable = 0;
    quint64 root = 0;
    quint64 branch = 0;
    quint64 leaf = 0;
    quint64 overflow = 0;
    std::size_t pageSize = 0;
};
std::optional<TablePages> findPages(QByteArrayView file, QByteArrayView table);

} // namespace kavorlent::lmdblayout
