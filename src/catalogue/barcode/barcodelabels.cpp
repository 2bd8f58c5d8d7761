#include "barcodelabels.h"

#include "barcodelabel.h"
#include "code128.h"
#include "documentprinter.h"
#include "pageformats.h"

#include <QtDebug>

namespace kavorlent {

QString BarcodeLabels::labelText(const QString &name, double priceSelling) const
{
    return barcodeLabelText(name, priceSelling);
}

bool BarcodeLabels::canEncode(const QString &barCode) const
{
    return Code128::encode(barCode).isValid();
}

void BarcodeLabels::printBarcodeLabel(
    const QString &barCode, const QString &name, double priceSelling)
{
    const auto document = makeBarcodeLabelDocument({ barCode, name, priceSelling });
    if (!document) {
        qWarning() << "barcode label: Code 128 cannot encode" << barCode;
        return;
    }
    DocumentPrinter::instance()->print(
        document, QStringLiteral("Document"), namedPageFormat(QStringLiteral("A4")));
}

} // namespace kavorlent
