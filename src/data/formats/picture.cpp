/*
 * Converts a picture's file bytes to Base64 text and back; one invalid character makes the whole
 * text yield no bytes.
 */
#include "picture.h"

namespace kavorlent {

QString pictureText(const QByteArray &fileBytes)
{
    return QString::fromLatin1(fileBytes.toBase64());
}

std::optional<QByteArray> pictureBytes(const QString &text)
{
    auto decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace kavorlent
