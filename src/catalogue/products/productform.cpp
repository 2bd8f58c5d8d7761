#include "productform.h"

#include "appdatabase.h"
#include "categorycollection.h"
#include "categoryrepository.h"
#include "identifiers.h"
#include "productrecord.h"
#include "salesservice.h"
#include "shopbounds.h"
#include "stockbatch.h"
#include "storeerror.h"
#include "supplier.h"
#include "supplierrepository.h"
#include "typednumber.h"

#include <QDebug>
#include <QTimer>
#include <QtNumeric>

namespace kavorlent {

ProductForm::ProductForm(QObject *parent)
    : QObject(parent)
{
}

ProductForm::~ProductForm() = default;

void ProductForm::setProduct(ProductRecord *product)
{
    if (m_product == product)
        return;
    m_product = product;
    m_opened = product ? product->product() : nullptr;
    emit productChanged();
}

void ProductForm::loadChoices()
{
    QTimer::singleShot(0, this, &ProductForm::readChoices);
}

void ProductForm::readChoices()
{
    try {
        m_suppliers.clear();
        for (Supplier &supplier : SupplierRepository().getAll())
            m_suppliers.push_back(std::make_shared<Supplier>(std::move(supplier)));
        m_categories.clear();
        for (CategoryCollection &category : CategoryRepository().getAll())
            m_categories.push_back(std::make_shared<CategoryCollection>(std::move(category)));
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not read the suppliers and categories:" << error.message();
        return;
    }

    m_supplierEntries.clear();
    for (const auto &supplier : m_suppliers) {
        m_supplierEntries.append(QVariantMap {
            { QStringLiteral("value"), double(supplier->id.value()) },
            { QStringLiteral("label"),
                supplier->firstName + u' ' + supplier->lastName + u' ' + supplier->phonenumber },
            { QStringLiteral("title"), supplier->firstName + u' ' + supplier->lastName },
            { QStringLiteral("subtitle"), supplier->phonenumber },
        });
    }
    m_categoryEntries.clear();
    for (const auto &category : m_categories) {
        const QString id = QString::number(category->id.value());
        m_categoryEntries.append(QVariantMap {
            { QStringLiteral("value"), double(category->id.value()) },
            { QStringLiteral("label"), category->name + u' ' + id },
            { QStringLiteral("title"), id + u' ' + category->name },
            { QStringLiteral("createdAt"), category->createdAt.toLocalTime() },
        });
    }
    m_choicesLoaded = true;
    emit choicesChanged();
}

QString ProductForm::newProductCode() const
{
    return kavorlent::newProductCode();
}

std::shared_ptr<Supplier> ProductForm::supplierWithId(qint64 id) const
{
    for (const auto &supplier : m_suppliers) {
        if (supplier->id.value() == id)
            return supplier;
    }
    // Not offered yet (the lists arrive after the form opens): the product's own supplier.
    if (m_opened) {
        try {
            if (auto linked = m_opened->supplier.target(); linked && linked->id.value() == id)
                return linked;
        } catch (const StoreError &error) {
            qWarning().noquote() << "could not read the product's supplier:" << error.message();
        }
    }
    return nullptr;
}

std::shared_ptr<CategoryCollection> ProductForm::categoryWithId(qint64 id) const
{
    for (const auto &category : m_categories) {
        if (category->id.value() == id)
            return category;
    }
    if (m_opened) {
        try {
            if (auto linked = m_opened->category.target(); linked && linked->id.value() == id)
                return linked;
        } catch (const StoreError &error) {
            qWarning().noquote() << "could not read the product's category:" << error.message();
        }
    }
    return nullptr;
}

QVariantMap ProductForm::save(const QVariantMap &values)
{
    const auto text
        = [&](const char *name) { return values.value(QLatin1String(name)).toString(); };
    const auto id = [&](const char *name) {
        bool ok = false;
        const qint64 value = values.value(QLatin1String(name)).toLongLong(&ok);
        return ok ? value : -1;
    };
    const auto refuse = [](Refusal refusal, const QStringList &fields, const QString &message) {
        return QVariantMap { { QStringLiteral("refusal"), refusal },
            { QStringLiteral("fields"), fields }, { QStringLiteral("message"), message } };
    };

    const auto quantity = parseTypedWholeNumber(text("quantity"));
    const auto priceBought = parseTypedDecimal(text("priceBought"));
    const auto priceSelling = parseTypedDecimal(text("priceSelling"));
    qint64 change = 0;
    QStringList invalid;
    if (!quantity || (m_opened && qSubOverflow(*quantity, m_opened->quantity, &change)))
        invalid << QStringLiteral("quantity");
    if (!priceBought)
        invalid << QStringLiteral("priceBought");
    if (!priceSelling)
        invalid << QStringLiteral("priceSelling");
    if (!invalid.isEmpty()) {
        qDebug().noquote() << "product not saved: not a number in" << invalid.join(u',');
        return refuse(InvalidNumbers, invalid, QString());
    }

    // Prices from 0 up to the shop's ceiling; a quantity a 64-bit real holds exactly.
    QStringList outOfBounds;
    if (!isShopQuantity(*quantity) || !isShopQuantity(change))
        outOfBounds << QStringLiteral("quantity");
    if (!isShopAmount(*priceBought))
        outOfBounds << QStringLiteral("priceBought");
    if (!isShopAmount(*priceSelling))
        outOfBounds << QStringLiteral("priceSelling");
    if (!outOfBounds.isEmpty()) {
        qDebug().noquote() << "product not saved: out of bounds in" << outOfBounds.join(u',');
        return refuse(OutOfBounds, outOfBounds, QString());
    }
    if (text("name").trimmed().isEmpty())
        return refuse(NoName, { QStringLiteral("name") }, QString());

    const auto supplier = id("supplierId") >= 0 ? supplierWithId(id("supplierId")) : nullptr;
    const auto category = id("categoryId") >= 0 ? categoryWithId(id("categoryId")) : nullptr;
    if (!m_opened && !supplier)
        return refuse(NoSupplier, {}, QString());

    ProductFields fields;
    fields.name = text("name").trimmed();
    fields.barCode = text("code").trimmed();
    fields.description = text("description").trimmed();
    fields.quantity = *quantity;
    fields.priceBought = *priceBought;
    fields.priceSelling = *priceSelling;
    if (const QString picture = text("picture"); !picture.isEmpty())
        fields.picture = picture;

    try {
        // The product, its stock-intake line and its stock batch are stored together or not at all.
        WriteTransaction transaction(appDatabase());
        if (!m_opened) {
            const Product stored = SalesService().createProduct(fields, category, supplier);
            recordStockBatch(stored, stored.quantity);
        } else {
            const Product stored
                = SalesService().updateProduct(m_opened->id.value(), fields, category, supplier);
            if (change != 0)
                recordStockBatch(stored, change);
        }
        transaction.commit();
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not save the product:" << error.message();
        return refuse(StoreFailed, {}, error.message());
    }
    return refuse(NoRefusal, {}, QString());
}

} // namespace kavorlent
