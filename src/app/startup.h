#pragma once

#include <QString>

#include <functional>

class QQmlApplicationEngine;
class QQmlEngine;

namespace kavorlent {

class AppDatabase;

// The shop record written into an empty store; the shopkeeper changes it in the
// store settings.
inline constexpr const char *seededStoreName = "Kavorlent";
inline constexpr const char *defaultStoreAddress = "Main Street";
inline constexpr const char *defaultPhoneNumber = "0000000000";

// What the process needs before its application object is made: the renderer's shader
// cache kept off the disk, so that a full disk cannot end the program.
void prepareProcess();

// Names the program (which places its preferences) and makes its QML modules known to
// an engine: the static plugins, the resource import path, the Material style, the
// bundled fonts and the wheel for popups stacked on a modal one. Used by the program and
// by the Quick test runner alike.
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

// Once the main window of `engine` has drawn its first frame, checks every page of the
// open store on a thread; damage found, or the reason the check could not be carried out,
// is shown in that window (its storeDamage, with storeUnchecked for the latter), and the
// store refuses every later write.
void checkShopAfterFirstFrame(QQmlApplicationEngine &engine);

// What the program does once prepareApplication() ran and the engine exists: opens the
// shop's data, loads the translations and shows the main window, or the reason the data
// did not open. `opened` runs once the data is open, before the window is made.
void startProgram(QQmlApplicationEngine &engine, const std::function<void()> &opened = {});

// Once the window has closed and the engine is gone: closes the shop's store (stopping
// its own background work), which releases the mark that it is open.
void endProgram();

} // namespace kavorlent
