#pragma once

#include <QPageLayout>
#include <QString>

namespace kavorlent {

// The page formats offered when printing: "A4" (21 x 29.7 cm, 2 cm margins) and
// "Letter" (8.5 x 11 in, 1 in margins). Any other name gives A4.
QPageLayout namedPageFormat(const QString &name);

} // namespace kavorlent
