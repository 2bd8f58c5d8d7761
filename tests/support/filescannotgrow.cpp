/*
 * Sets the process's file size limit to zero while an object lives, then puts back the former
 * limit and signal handler.
 */
#include "filescannotgrow.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace kavorlent::test {

FilesCannotGrow::FilesCannotGrow()
{
#ifdef Q_OS_UNIX
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_limitBefore = limit.rlim_cur;
    // The write then fails with EFBIG instead of the signal ending the process.
    m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
    // special rights.
    limit.rlim_cur = 0;
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!m_active)
        std::signal(SIGXFSZ, m_signalBefore);
#endif
}

FilesCannotGrow::~FilesCannotGrow()
{
#ifdef Q_OS_UNIX
    if (!m_active)
        return;
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_limitBefore);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_signalBefore);
#endif
}

} // namespace kavorlent::test
