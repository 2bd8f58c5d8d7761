#pragma once

#include <memory>
#include <vector>

namespace kavorlent {
class StoreReader;
}

namespace kavorlent::test {

// While it lives, every reading slot of the open store is taken, as by readers that never
// ended: a write still goes through (it needs none), while every read begun meanwhile is
// refused. Keep it short, on the thread that writes: nothing else of the shop can be read.
class StoreReadsRefused {
public:
    StoreReadsRefused();
    ~StoreReadsRefused();
    StoreReadsRefused(const StoreReadsRefused &) = delete;
    StoreReadsRefused &operator=(const StoreReadsRefused &) = delete;

    // False when the store gave a read to every reader asked for; the test then cannot run.
    bool isActive() const { return m_active; }

private:
    std::vector<std::unique_ptr<StoreReader>> m_readers;
    bool m_active = false;
};

} // namespace kavorlent::test
