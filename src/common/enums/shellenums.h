#pragma once

#include <QObject>
#include <QQmlEngine>

// The shell's enumerations and their text forms ("ScreenSelected.component" ...).
namespace kavorlent {

// Where the colour scheme comes from.
namespace ColorSelectionMethod {
Q_NAMESPACE
enum Value { colorSeed, image };
Q_ENUM_NS(Value)
} // namespace ColorSelectionMethod

// The nine seed colours, in menu order.
namespace ColorSeed {
Q_NAMESPACE
enum Value { baseColor, indigo, blue, teal, green, yellow, orange, deepOrange, pink };
Q_ENUM_NS(Value)
} // namespace ColorSeed

// The six sample pictures a scheme can be taken from, in menu order.
namespace ColorImageProvider {
Q_NAMESPACE
enum Value { leaves, peonies, bubbles, seaweed, seagrapes, petals };
Q_ENUM_NS(Value)
} // namespace ColorImageProvider

// The pages of the home frame; the value is the page index.
namespace ScreenSelected {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    component,
    color,
    elevation,
    invoice,
    purshase,
    credit,
    client,
    workerSession,
    workerManagement,
    cashierSession
};
Q_ENUM_NS(Value)
} // namespace ScreenSelected

QString enumText(ColorSelectionMethod::Value value);
QString enumText(ColorSeed::Value value);
QString enumText(ColorImageProvider::Value value);
QString enumText(ScreenSelected::Value value);

} // namespace kavorlent
