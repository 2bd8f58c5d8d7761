/*
 * Plants defects in a store file beneath the store's own code, and takes some of them out again.
 * Table entries are edited through LMDB in one transaction that is committed only if the checks
 * passed, while stored texts are overwritten as bytes in the file. To undo a change, the former
 * layout goes back to the caller, and damaged texts are remembered by offset and length bytes.
 */
#include "rawstore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

namespace kavorlent::test {

void rawEdit(const QString &path, const char *table,
    const std::function<void(MDB_txn *txn, MDB_dbi dbi)> &edit)
{
    MDB_env *env = nullptr;
    QCOMPARE(mdb_env_create(&env), 0);
    // QCOMPARE returns from the function when it fails; the guard closes the environment on those
    // paths too.
    const auto closing = qScopeGuard([&] { mdb_env_close(env); });
    QCOMPARE(mdb_env_set_maxdbs(env, 128), 0);
    QCOMPARE(mdb_env_open(env, QFile::encodeName(path).constData(), MDB_NOSUBDIR, 0644), 0);
    MDB_txn *txn = nullptr;
    QCOMPARE(mdb_txn_begin(env, nullptr, 0, &txn), 0);
    MDB_dbi dbi = 0;
    const int opened = mdb_dbi_open(txn, table, 0, &dbi);
    if (opened == MDB_SUCCESS)
        edit(txn, dbi);
    // A QCOMPARE failing inside `edit` leaves only that callback, so the test's state is asked
    // here. An aborted transaction leaves the file unchanged.
    if (opened != MDB_SUCCESS || QTest::currentTestFailed()) {
        mdb_txn_abort(txn);
        QCOMPARE(opened, 0);
        return;
    }
    QCOMPARE(mdb_txn_commit(txn), 0);
}

namespace {
// Shorter than an id, and sorted before every id (their first byte is 0x80 or more).
const QByteArray strayKey("bad");
} // namespace

void putStrayEntry(const QString &path, const char *table)
{
    rawEdit(path, table, [](MDB_txn *txn, MDB_dbi dbi) {
        QByteArray key = strayKey, value("\x02\x00", 2);
        MDB_val k { size_t(key.size()), key.data() }, v { size_t(value.size()), value.data() };
        QCOMPARE(mdb_put(txn, dbi, &k, &v, 0), 0);
    });
}

void removeStrayEntry(const QString &path, const char *table)
{
    rawEdit(path, table, [](MDB_txn *txn, MDB_dbi dbi) {
        QByteArray key = strayKey;
        MDB_val k { size_t(key.size()), key.data() };
        QCOMPARE(mdb_del(txn, dbi, &k, nullptr), 0);
    });
}

void editStoredLayout(const QString &path, const QByteArray &collection,
    const std::function<void(QByteArray &layout)> &edit)
{
    rawEdit(path, "meta", [&](MDB_txn *txn, MDB_dbi meta) {
        QByteArray key = "collection:" + collection;
        MDB_val k { size_t(key.size()), key.data() }, v;
        QCOMPARE(mdb_get(txn, meta, &k, &v), 0);
        // Copied, because the bytes from mdb_get() belong to LMDB and hold only until the next
        // write or the end of the transaction.
        QByteArray layout(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
        edit(layout);
        MDB_val changed { size_t(layout.size()), layout.data() };
        QCOMPARE(mdb_put(txn, meta, &k, &changed, 0), 0);
    });
}

QByteArray loseStoredLayout(const QString &path, const QByteArray &collection, LayoutLoss loss)
{
    QByteArray original;
    rawEdit(path, "meta", [&](MDB_txn *txn, MDB_dbi meta) {
        QByteArray key = "collection:" + collection;
        MDB_val k { size_t(key.size()), key.data() }, v;
        QCOMPARE(mdb_get(txn, meta, &k, &v), 0);
        original = QByteArray(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
        QByteArray layout = original;
        if (loss == LayoutLoss::Emptied) {
            QJsonObject emptied = QJsonDocument::fromJson(original).object();
            emptied.insert(QLatin1String("properties"), QJsonArray());
            emptied.insert(QLatin1String("staticSize"), 2);
            layout = QJsonDocument(emptied).toJson(QJsonDocument::Compact);
        } else {
            QCOMPARE(mdb_del(txn, meta, &k, nullptr), 0);
            // Unless the entry is to stay deleted, it returns under a key with another last
            // letter: "collection:Worker" becomes "collection:Workeq".
            key.back() = char(key.back() ^ 0x03);
            k = MDB_val { size_t(key.size()), key.data() };
        }
        MDB_val changed { size_t(layout.size()), layout.data() };
        if (loss != LayoutLoss::Deleted)
            QCOMPARE(mdb_put(txn, meta, &k, &changed, 0), 0);
    });
    return original;
}

int garbleTableName(QByteArray &fileBytes, const QByteArray &name)
{
    // The search runs on an untouched copy, so bytes already changed cannot affect it.
    const QByteArray original = fileBytes;
    int changed = 0;
    for (qsizetype at = original.indexOf(name); at > 0; at = original.indexOf(name, at + 1)) {
        // Only a name right after a zero byte counts, which passes over longer names that merely
        // end in it.
        if (original[at - 1] == '\0') {
            char &last = fileBytes[at + name.size() - 1];
            last = char(last ^ 0x01);
            ++changed;
        }
    }
    return changed;
}

TextDamage damageStoredText(const QString &path, const QByteArray &text)
{
    TextDamage damage { path, {}, {} };
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return damage;
    const QByteArray bytes = file.readAll();
    // A stored text is its length in three bytes, lowest first, then its UTF-8 bytes.
    QByteArray stored(3, '\0');
    // A text of 300 bytes has the length bytes 2C 01 00.
    stored[0] = char(text.size() & 0xff);
    stored[1] = char((text.size() >> 8) & 0xff);
    stored[2] = char((text.size() >> 16) & 0xff);
    damage.length = stored;
    stored += text;
    for (qsizetype at = bytes.indexOf(stored); at >= 0; at = bytes.indexOf(stored, at + 1)) {
        // An offset is noted only once its three bytes are overwritten, so undoDamage() touches
        // nothing else.
        if (!file.seek(at) || file.write(QByteArray(3, char(0xff))) != 3)
            break;
        damage.offsets.append(at);
    }
    file.flush();
    return damage;
}

void undoDamage(const TextDamage &damage)
{
    QFile file(damage.path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    // Every place held the same text, so one copy of the length bytes restores them all.
    for (qint64 at : damage.offsets) {
        if (!file.seek(at) || file.write(damage.length) != 3)
            return;
    }
}

int StoredTextDamages::damage(const QString &path, const QString &text)
{
    m_done.append(damageStoredText(path, text.toUtf8()));
    // The number of places damaged; 0 tells the caller that the text was not found or the file did
    // not open.
    return int(m_done.last().offsets.size());
}

void StoredTextDamages::repairAll()
{
    for (const TextDamage &done : std::as_const(m_done))
        undoDamage(done);
    m_done.clear();
}

} // namespace kavorlent::test
