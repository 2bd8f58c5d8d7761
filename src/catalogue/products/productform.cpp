/*
 * Backs a form that either adds a product or changes an existing one, depending on whether
 * setProduct or readStored has put one in m_opened. loadChoices queues the read of suppliers and
 * categories, and save looks up the chosen ids in those lists. save checks the typed values in
 * stages, from unreadable numbers to a missing supplier, and stops at the first stage that fails.
 * Its results leave through refuse, which keeps the refused fields and the saved state in step.
 */
#include "productform.h"

#include "cataloguelog.h"
#include "catalogueservice.h"
#include "categorycollection.h"
#include "categoryrepository.h"
#include "identifiers.h"
#include "productrecord.h"
#include "productrepository.h"
#include "shopbounds.h"
#include "storeerror.h"
#include "supplier.h"
#include "supplierchoices.h"
#include "typednumber.h"

#include <QDebug>
#include <QTimer>
#include <QtNumeric>

namespace kavorlent {

ProductForm::ProductForm(QObject *parent)
    : RecordSaver(parent)
{
}

ProductForm::~ProductForm() = default;

void ProductForm::setProduct(ProductRecord *product)
{
    if (m_product == product)
        return;
    m_product = product;
    // Null makes save add a new product; otherwise this is the baseline from which save counts the
    // change in quantity.
    m_opened = product ? product->product() : nullptr;
    emit productChanged();
}

// Reads the current product again by its id and opens the result. It returns false when no product
// is set, the read throws or the product is gone; in the last two cases the old one stays open and
// notSaved gets the reason.
bool ProductForm::readStored()
{
    if (!m_product)
        return false;
    std::optional<Product> stored;
    try {
        stored = ProductRepository().getById(qint64(m_product->id()));
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the product:" << QString::fromUtf8(error.what());
        notSaved(QString::fromUtf8(error.what()));
        return false;
    }
    if (!stored) {
        notSaved(QStringLiteral("The product is no longer in the store."));
        return false;
    }
    // The new object is a different pointer, so setProduct accepts it and emits productChanged
    // even if no value differs. Later saves count the quantity change from the figure just read.
    setProduct(new ProductRecord(std::make_shared<Product>(std::move(*stored)), this));
    return true;
}

void ProductForm::loadChoices()
{
    // The zero timer lets this call return first and runs the read from the event loop. With
    // `this` as its context, the read is dropped if the form is destroyed before then.
    QTimer::singleShot(0, this, &ProductForm::readChoices);
}

void ProductForm::readChoices()
{
    try {
        m_suppliers = readSupplierChoices();
        m_categories.clear();
        for (CategoryCollection &category : CategoryRepository().getAll())
            m_categories.push_back(std::make_shared<CategoryCollection>(std::move(category)));
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the suppliers and categories:" << QString::fromUtf8(error.what());
        // The entry lists and m_choicesLoaded keep their earlier values, so a failed reload does
        // not empty the drop-downs.
        m_choicesError = QString::fromUtf8(error.what());
        emit choicesChanged();
        return;
    }
    m_choicesError.clear();

    m_supplierEntries = supplierChoiceEntries(m_suppliers);
    m_categoryEntries.clear();
    for (const auto &category : m_categories) {
        // The id is part of both texts, so categories of the same name can be told apart: id 7
        // named Drinks gives the label "Drinks 7" and the title "7 Drinks".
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
    // The namespace is needed: a plain newProductCode() would find this member and call itself
    // without end.
    return kavorlent::newProductCode();
}

// Looks in the loaded choices first, then at the opened product's own link. Null means that
// neither has the id; a link that cannot be read counts as not found.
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
        } catch (const std::exception &error) {
            qCWarning(lcCatalogue).noquote()
                << "could not read the product's supplier:" << QString::fromUtf8(error.what());
        }
    }
    return nullptr;
}

// Searches in the same order as supplierWithId. save goes on when this returns null, so a category
// is optional.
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
        } catch (const std::exception &error) {
            qCWarning(lcCatalogue).noquote()
                << "could not read the product's category:" << QString::fromUtf8(error.what());
        }
    }
    return nullptr;
}

// Takes the outcome of a save, success included, and hands it back for save to return. An empty
// `fields` clears the marks of an earlier attempt.
ProductForm::Refusal ProductForm::refuse(
    Refusal refusal, const QStringList &fields, const QString &message)
{
    // Signals only on a real difference, so repeating the same refusal does not make bindings run
    // again.
    if (m_refusedFields != fields) {
        m_refusedFields = fields;
        emit refusedFieldsChanged();
    }
    if (refusal == NoRefusal)
        saved();
    else
        notSaved(message);
    return refusal;
}

ProductForm::Refusal ProductForm::save(const QVariantMap &values)
{
    const auto text
        = [&](const char *name) { return values.value(QLatin1String(name)).toString(); };
    const auto id = [&](const char *name) {
        bool ok = false;
        const qint64 value = values.value(QLatin1String(name)).toLongLong(&ok);
        // -1 stands for no choice: the key is missing or its value does not convert to a whole
        // number. The lookups below skip negative ids.
        return ok ? value : -1;
    };

    const auto quantity = parseTypedWholeNumber(text("quantity"));
    const AmountReading priceBought = readTypedAmount(text("priceBought"));
    const AmountReading priceSelling = readTypedAmount(text("priceSelling"));
    // Which of the three refusals below a price's reading falls under.
    const auto unread = [](const AmountReading &price) {
        return price.outcome == TypedAmount::Empty || price.outcome == TypedAmount::NotANumber
            || price.outcome == TypedAmount::CommaForPoint;
    };
    const auto outside = [](const AmountReading &price) {
        return price.outcome == TypedAmount::Negative || price.outcome == TypedAmount::AboveMaximum;
    };
    // Stays 0 for a new product, which has no earlier quantity to differ from.
    qint64 change = 0;
    QStringList invalid;
    // The change is typed minus opened: 12 typed over an opened 20 gives -8. qSubOverflow returns
    // true when the difference does not fit in 64 bits. `!quantity` must come first, or an unread
    // quantity would be dereferenced.
    if (!quantity || (m_opened && qSubOverflow(*quantity, m_opened->quantity, &change)))
        invalid << QStringLiteral("quantity");
    if (unread(priceBought))
        invalid << QStringLiteral("priceBought");
    if (unread(priceSelling))
        invalid << QStringLiteral("priceSelling");
    // Returns only after all three fields were tested, so the form can mark them together. The
    // later uses of *quantity rely on this return.
    if (!invalid.isEmpty()) {
        qCDebug(lcCatalogue).noquote()
            << "product not saved: not a number in" << invalid.join(u',');
        return refuse(InvalidNumbers, invalid, QString());
    }

    // Prices from 0 up to the shop's ceiling; a quantity a 64-bit real holds exactly.
    QStringList outOfBounds;
    // The change must pass the same test as the quantity, because it goes to the service as a
    // figure of its own.
    if (!isShopQuantity(*quantity) || !isShopQuantity(change))
        outOfBounds << QStringLiteral("quantity");
    if (outside(priceBought))
        outOfBounds << QStringLiteral("priceBought");
    if (outside(priceSelling))
        outOfBounds << QStringLiteral("priceSelling");
    if (!outOfBounds.isEmpty()) {
        qCDebug(lcCatalogue).noquote()
            << "product not saved: out of bounds in" << outOfBounds.join(u',');
        return refuse(OutOfBounds, outOfBounds, QString());
    }
    // Prices are money: whole cents, refused rather than rounded behind the user's back.
    QStringList beyondCents;
    if (priceBought.outcome == TypedAmount::BeyondCents)
        beyondCents << QStringLiteral("priceBought");
    if (priceSelling.outcome == TypedAmount::BeyondCents)
        beyondCents << QStringLiteral("priceSelling");
    // Past this point neither price has one of the refused readings, so `amount` can be used as it
    // was read.
    if (!beyondCents.isEmpty())
        return refuse(PriceBeyondCents, beyondCents, QString());
    // A name made only of blanks counts as missing, since the trimmed text is what would be
    // stored.
    if (text("name").trimmed().isEmpty())
        return refuse(NoName, { QStringLiteral("name") }, QString());

    const auto supplier = id("supplierId") >= 0 ? supplierWithId(id("supplierId")) : nullptr;
    const auto category = id("categoryId") >= 0 ? categoryWithId(id("categoryId")) : nullptr;
    // Only a new product must have a supplier. For an opened one a null supplier is passed on to
    // changeProductInStock.
    if (!m_opened && !supplier)
        return refuse(NoSupplier, {}, QString());

    ProductFields fields;
    fields.name = text("name").trimmed();
    fields.barCode = text("code").trimmed();
    fields.description = text("description").trimmed();
    fields.quantity = *quantity;
    fields.priceBought = priceBought.amount;
    fields.priceSelling = priceSelling.amount;
    // An empty text leaves fields.picture at its default instead of assigning an empty picture.
    if (const QString picture = text("picture"); !picture.isEmpty())
        fields.picture = picture;

    try {
        // Adding needs no change figure. For an opened product the new quantity and the change
        // both go along, 12 and -8 in the case of 12 typed over 20.
        if (!m_opened)
            CatalogueService().addProductToStock(fields, category, supplier);
        else
            CatalogueService().changeProductInStock(
                m_opened->id.value(), fields, category, supplier, change);
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not save the product:" << QString::fromUtf8(error.what());
        // No field is named because the input was accepted. m_opened is untouched, so a retry
        // computes the same change.
        return refuse(StoreFailed, {}, QString::fromUtf8(error.what()));
    }
    // m_opened keeps the quantity it was opened with; readStored or setProduct supplies a new
    // baseline.
    return refuse(NoRefusal, {}, QString());
}

} // namespace kavorlent
