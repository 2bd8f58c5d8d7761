#pragma once

#include <QList>

#include <memory>
#include <vector>

namespace kavorlent {

// Records read from the store, held by the lists and the dialogs that show them.
template<class R> std::vector<std::shared_ptr<R>> toShared(QList<R> records)
{
    std::vector<std::shared_ptr<R>> shared;
    shared.reserve(size_t(records.size()));
    for (R &record : records)
        shared.push_back(std::make_shared<R>(std::move(record)));
    return shared;
}

} // namespace kavorlent
