/*
 * Builds an enumeration value's text from a fixed name and the key that Qt's meta-object data
 * holds for the value.
 */
#include "shellenums.h"

#include <QMetaEnum>

namespace kavorlent {

namespace {

template<typename E> QString textForm(const char *enumeration, E value)
{
    // ScreenSelected::color gives "ScreenSelected.color". The prefix is passed in because each
    // enum type is itself called Value.
    return QLatin1String(enumeration) + u'.'
        + QLatin1String(QMetaEnum::fromType<E>().valueToKey(value));
}

} // namespace

QString enumText(ColorSelectionMethod::Value value)
{
    return textForm("ColorSelectionMethod", value);
}

QString enumText(ColorSeed::Value value)
{
    return textForm("ColorSeed", value);
}

QString enumText(ColorImageProvider::Value value)
{
    return textForm("ColorImageProvider", value);
}

QString enumText(ScreenSelected::Value value)
{
    return textForm("ScreenSelected", value);
}

} // namespace kavorlent
