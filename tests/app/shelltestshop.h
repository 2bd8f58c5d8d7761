#pragma once

#include "filescannotgrow.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace kavorlent::test {

// The shell's QML tests' fixture: the store in the temporary Documents folder with its
// shop record, and the preferences file.
class ShellTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An open store without any shop record, and empty preferences.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void addShop(const QString &name, const QString &address, const QString &phone);
    // Each: storeName, storeAddress, phoneNumber.
    Q_INVOKABLE QVariantList shops() const;
    // Closes the store, so that every read and write fails, until the next reset().
    Q_INVOKABLE void closeStore();
    // Has the store refuse every write as a damaged shop does (reads go on), until the next
    // reset(), which opens it again.
    Q_INVOKABLE void refuseWrites();

    Q_INVOKABLE QVariant preference(const QString &key) const;
    Q_INVOKABLE void setPreference(const QString &key, const QVariant &value);
    // False: no file may grow, so every change of the preferences fails to be saved (and
    // so would any other write of the test); true, or the next reset(), ends it. Gives
    // false when this system cannot do it.
    Q_INVOKABLE bool setPreferencesWritable(bool writable);

private:
    std::unique_ptr<FilesCannotGrow> m_full;
};

} // namespace kavorlent::test
