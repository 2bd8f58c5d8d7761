/*
 * Gives views a barcode label's text and its printable document. labelText passes an empty barcode
 * because its result is text alone.
 */
#include "barcodelabels.h"

#include "barcodelabel.h"
#include "cataloguelog.h"

#include <QtDebug>

namespace kavorlent {

QString BarcodeLabels::labelText(const QString &name, double priceSelling) const
{
    return fittedBarcodeLabelText({ QString(), name, priceSelling });
}

PrintableDocument *BarcodeLabels::labelDocument(
    const QString &barCode, const QString &name, double priceSelling) const
{
    auto document = makeBarcodeLabelDocument({ barCode, name, priceSelling });
    if (!document) {
        qCWarning(lcCatalogue) << "barcode label: Code 128 cannot encode" << barCode;
        return nullptr;
    }
    // Returned to QML without a parent, the object belongs to the QML engine, which deletes it.
    return new PrintableDocument(std::move(document), name);
}

} // namespace kavorlent
