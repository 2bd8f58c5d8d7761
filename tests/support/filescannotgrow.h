#pragma once

namespace kavorlent::test {

// While it lives, no write of this process may make a file larger, as on a full disk; root
// is held too, where file permissions would not stop it. Files already written still read.
// Keep it short: it holds for every thread, log files included.
class FilesCannotGrow {
public:
    FilesCannotGrow();
    ~FilesCannotGrow();
    FilesCannotGrow(const FilesCannotGrow &) = delete;
    FilesCannotGrow &operator=(const FilesCannotGrow &) = delete;

    // False where the system offers no such limit; the test then cannot run.
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    unsigned long long m_limitBefore = 0;
    void (*m_signalBefore)(int) = nullptr;
};

} // namespace kavorlent::test
