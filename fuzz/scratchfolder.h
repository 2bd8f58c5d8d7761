#pragma once

#include <QDir>
#include <QTemporaryDir>

// The folder a fuzz target keeps its store in: in memory where there is such a folder,
// since each run writes and syncs the file several times.
inline QTemporaryDir &scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/kavorlent-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/kavorlent-fuzz-XXXXXX"));
    return dir;
}
