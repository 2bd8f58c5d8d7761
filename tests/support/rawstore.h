#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <lmdb.h>

#include <functional>

namespace kavorlent::test {

// Edits one table of a closed store straight through the engine, as damage or an
// earlier program would leave it, and commits. A refusal of the engine fails the
// running test and leaves the file as it was.
void rawEdit(const QString &path, const char *table,
    const std::function<void(MDB_txn *txn, MDB_dbi dbi)> &edit);

// Puts into `table` of the closed store at `path` an entry whose key is not an id, as a
// damaged page would leave it: every walk through that table is then refused as damage of
// the file, and the store refuses writes from then on. removeStrayEntry takes it out again.
void putStrayEntry(const QString &path, const char *table);
void removeStrayEntry(const QString &path, const char *table);

// Edits the stored layout of one collection of a closed store (its JSON text in the
// metadata, "collection:" + name), as damage or an earlier program would leave it.
void editStoredLayout(const QString &path, const QByteArray &collection,
    const std::function<void(QByteArray &layout)> &edit);

// How a collection's stored layout is lost: its entry deleted, its key changed by a flipped
// byte ("collection:Workeq" for Worker), or its list of properties emptied.
enum class LayoutLoss { Deleted, Renamed, Emptied };

// Loses the stored layout of `collection` in the closed store at `path`, as damage would;
// gives the layout as it was.
QByteArray loseStoredLayout(const QString &path, const QByteArray &collection, LayoutLoss loss);

// Changes the last byte of every place where `name` is a key of the store's main
// table (its length before it ends in a zero byte), as a flipped bit in that page
// would; the pages of earlier versions of the table hold it too. Gives the number
// of places changed.
int garbleTableName(QByteArray &fileBytes, const QByteArray &name);

// Where damageStoredText changed a store file, and what stood there.
struct TextDamage {
    QString path;
    QList<qint64> offsets;
    QByteArray length; // the three length bytes each offset held
};

// Damages, in the store file at `path` (open or closed), every stored text equal to `text`:
// its length becomes more than any record holds, as a flipped byte would leave it. The
// engine's own page layout stays intact, so a read of such a record is refused with a
// "damaged" StoreError. A store already open sees the change at once (its file is mapped).
TextDamage damageStoredText(const QString &path, const QByteArray &text);
// Puts the length bytes back, so the store can be emptied for the next test; nothing may
// have been committed since the damage.
void undoDamage(const TextDamage &damage);

// The texts a test shop damaged in its store, put back together.
class StoredTextDamages {
public:
    // damageStoredText in the store at `path`; gives the number of places changed.
    int damage(const QString &path, const QString &text);
    // undoDamage of each, in the order they were done.
    void repairAll();
    // Forgets them without undoing them, when the store they were done in is gone.
    void forgetAll() { m_done.clear(); }

private:
    QList<TextDamage> m_done;
};

} // namespace kavorlent::test
