#include "format.h"

#include "numbertext.h"

#include <QTextBoundaryFinder>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    return figureText(value);
}

QString Format::initialOf(const QString &name) const
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? name.left(end) : QString();
}

} // namespace kavorlent
