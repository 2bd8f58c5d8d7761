#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavorlent {

// The stored text of a picture: standard Base64 with padding, no line breaks.
QString pictureText(const QByteArray &fileBytes);
// The file bytes back from a stored picture text; none when it is not valid Base64.
std::optional<QByteArray> pictureBytes(const QString &text);

} // namespace kavorlent
