/*
 * Makes identifier texts from Qt's random UUIDs and libuuid's time-based ones.
 */
#include "identifiers.h"

#include <QUuid>

#include <uuid/uuid.h>

namespace kavorlent {

QString newRandomUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString newTimeBasedUuidText()
{
    uuid_t bytes;
    uuid_generate_time(bytes);
    // 36 characters and the terminating zero that uuid_unparse_lower writes.
    char text[37];
    uuid_unparse_lower(bytes, text);
    return QString::fromLatin1(text, 36);
}

QString newProductCode()
{
    // The cut keeps two hyphens and ends on the version digit, always 4, so twelve hex digits
    // vary.
    return newRandomUuidText().left(15);
}

} // namespace kavorlent
