/*
 * Hands out HOME only after checking its folder name.
 */
#include "testhome.h"

#include <QDir>
#include <QtGlobal>

namespace kavorlent::test {

QString temporaryHome()
{
    const QString home = qEnvironmentVariable("HOME");
    // Only the last path component counts: /tmp/kavorlent-test.x passes, /tmp/kavorlent-test.x/sub
    // aborts.
    if (!QDir(home).dirName().startsWith(QLatin1String("kavorlent-test.")))
        qFatal("tests must run through tests/run-isolated (HOME is %s)", qPrintable(home));
    return home;
}

} // namespace kavorlent::test
