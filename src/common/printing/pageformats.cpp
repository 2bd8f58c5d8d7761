/*
 * Builds portrait page layouts in points, with the same margin on all four sides.
 */
#include "pageformats.h"

namespace kavorlent {

QPageLayout namedPageFormat(const QString &name)
{
    if (name == QLatin1String("Letter"))
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
            QMarginsF(72, 72, 72, 72), QPageLayout::Point);
    // 72 * 2 / 2.54 is about 56.7 points.
    const qreal twoCentimetres = 72 * 2 / 2.54;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(twoCentimetres, twoCentimetres, twoCentimetres, twoCentimetres),
        QPageLayout::Point);
}

} // namespace kavorlent
