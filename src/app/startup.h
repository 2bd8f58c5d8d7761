#pragma once

class QQmlEngine;

namespace kavorlent {

// Makes the program's QML modules known to an engine: the static plugins, the
// resource import path, the Material style and the bundled fonts. Used by the
// program and by the Quick test runner alike.
void prepareApplication();
void prepareEngine(QQmlEngine &engine);

} // namespace kavorlent
