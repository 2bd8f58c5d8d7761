#pragma once

#include <QString>

#include <QtGlobal>

#include <future>
#include <memory>
#include <vector>

namespace kavorlent {

class AppDatabase;
class StoreReader;

// The checkout's search (name, code or description contains the text, letter case
// ignored, or the buying price equals it as a number) run over a letter-case-folded
// copy of the three texts and the price of every product, kept in memory beside the
// store. The copy is made at the first search, brought up to date from the products
// written since at every later one, and made again when another process wrote.
// Results and order are those of ProductQuery::checkoutSearch.
class ProductSearchIndex {
public:
    explicit ProductSearchIndex(AppDatabase &database);
    ~ProductSearchIndex();
    ProductSearchIndex(const ProductSearchIndex &) = delete;
    ProductSearchIndex &operator=(const ProductSearchIndex &) = delete;

    // The ids of the matching products, ascending. Throws StoreError when the store
    // cannot be read or a product is damaged; with `unreadable` given, the damaged products
    // (which may or may not match) are counted there instead. Safe from any thread.
    std::vector<qint64> find(const QString &text, int *unreadable = nullptr);
    // Makes or refreshes the copy ahead of a search. Throws as find.
    void prepare();
    // The same on a thread of its own; the index waits for it when destroyed.
    void prepareInBackground();

    // Bytes the copy holds now (texts, prices and ids).
    qsizetype memoryUsed() const;

private:
    struct Copy;
    std::vector<qint64> findWithQuery(
        const StoreReader &reader, const QString &text, int *unreadable) const;

    AppDatabase &m_database;
    std::unique_ptr<Copy> m_copy;
    std::future<void> m_background;
};

} // namespace kavorlent
