#pragma once

#include <QString>

class QQmlEngine;
class QQmlApplicationEngine;

namespace kavorlent {

class AppDatabase;

// The shop record written into an empty store; the shopkeeper changes it in the
// store settings.
inline constexpr const char *seededStoreName = "Kavorlent";
inline constexpr const char *defaultStoreAddress = "Main Street";
inline constexpr const char *defaultPhoneNumber = "0000000000";

// Makes the program's QML modules known to an engine: the static plugins, the
// resource import path, the Material style and the bundled fonts. Used by the
// program and by the Quick test runner alike.
void prepareApplication();
void prepareEngine(QQmlEngine &engine);

// The user's Documents folder, created when missing. Throws StoreError
// ("Unable to get application documents directory") when there is none.
QString documentsFolder();

// Writes the shop record and the zeroed totals into their collections when these
// are empty, and nothing otherwise. Throws StoreError when a read or write fails.
void seedStore(AppDatabase &database);

// Opens the store "default" in the Documents folder as appDatabase and seeds it.
// Gives an empty text on success, otherwise the reason, fit to show.
QString openShopData();

// The program's start after its application object: opens the shop's data, the
// translations, and loads the main window (or, when the data could not be opened,
// the start-up error window naming the reason) into engine.
void startProgram(QQmlApplicationEngine &engine);

} // namespace kavorlent
