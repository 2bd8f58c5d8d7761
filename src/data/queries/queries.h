#pragma once

#include "query.h"

#include <limits>
#include <optional>

namespace kavorlent {

// The query builders of the program, one per collection that is searched or sorted.
// Every sort is descending (latest, largest first); records without the sorted
// value come last. "Contains" on a property without a value never holds.

class ClientQuery : public QueryBuilder<ClientCollection, ClientQuery> {
public:
    using QueryBuilder::QueryBuilder;
    ClientQuery &emailContains(const QString &text)
    {
        return where(detail::textContains(property("email"), text, Qt::CaseInsensitive));
    }
    ClientQuery &phoneNumberContains(
        const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        return where(detail::textContains(property("phoneNumber"), text, cs));
    }
    ClientQuery &fullNameContains(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        return where(detail::textContains(property("fullName"), text, cs));
    }
    ClientQuery &idEqualTo(qint64 id) { return where(detail::idEquals(id)); }
    ClientQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
    ClientQuery &sortByCreatedAtDesc() { return sortDescending("createdAt"); }
};

class CashierSessionQuery : public QueryBuilder<CashierSession, CashierSessionQuery> {
public:
    using QueryBuilder::QueryBuilder;
    CashierSessionQuery &isActiveEqualTo(bool value)
    {
        return where(detail::booleanEquals(property("isActive"), value));
    }
    CashierSessionQuery &sortByStartTimeDesc() { return sortDescending("startTime"); }
};

class WorkerAttendanceQuery : public QueryBuilder<WorkerAttendance, WorkerAttendanceQuery> {
public:
    using QueryBuilder::QueryBuilder;
    // Index condition: lower <= signInTime <= upper, in signInTime order.
    WorkerAttendanceQuery &signInTimeBetween(DateTime lower, DateTime upper)
    {
        return indexRange(
            "signInTime", lower.microsecondsSinceEpoch(), upper.microsecondsSinceEpoch());
    }
};

class CreditQuery : public QueryBuilder<CreditCollection, CreditQuery> {
public:
    using QueryBuilder::QueryBuilder;
    CreditQuery &idEqualTo(qint64 id) { return where(detail::idEquals(id)); }
    // The account's client matches the given query.
    CreditQuery &client(const ClientQuery &clients)
    {
        return where(detail::linkMatches(link("client"), clients.core()));
    }
    CreditQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
};

class CategoryQuery : public QueryBuilder<CategoryCollection, CategoryQuery> {
public:
    using QueryBuilder::QueryBuilder;
    CategoryQuery &sortByCategoryProfitDesc() { return sortDescending("categoryProfit"); }
};

class ProductQuery : public QueryBuilder<Product, ProductQuery> {
public:
    using QueryBuilder::QueryBuilder;
    ProductQuery &descriptionContains(const QString &text)
    {
        return where(detail::textContains(property("description"), text, Qt::CaseInsensitive));
    }
    ProductQuery &barCodeContains(const QString &text)
    {
        return where(detail::textContains(property("barCode"), text, Qt::CaseInsensitive));
    }
    ProductQuery &nameContains(const QString &text)
    {
        return where(detail::textContains(property("name"), text, Qt::CaseInsensitive));
    }
    // How far a price bought may lie from the value and still equal it.
    static constexpr double priceTolerance = 0.00001;
    // The price a checkout search text stands for: the text read as a number, or none.
    static std::optional<double> checkoutPrice(const QString &text)
    {
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber ? std::optional<double>(number) : std::nullopt;
    }

    // Within priceTolerance of the value.
    ProductQuery &priceBoughtEqualTo(double value)
    {
        return where(detail::realEquals(property("priceBought"), value, priceTolerance));
    }
    // Exactly, letter case included.
    ProductQuery &barCodeEqualTo(const QString &text)
    {
        return where(detail::textEquals(property("barCode"), text));
    }
    // The checkout's search: name, code or description contains the text, or the price
    // bought equals it read as a number. A text that is no number is compared as NaN,
    // which equals no price.
    ProductQuery &checkoutSearch(const QString &text)
    {
        return nameContains(text)
            .or_()
            .barCodeContains(text)
            .or_()
            .priceBoughtEqualTo(
                checkoutPrice(text).value_or(std::numeric_limits<double>::quiet_NaN()))
            .or_()
            .descriptionContains(text);
    }
    ProductQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
    ProductQuery &sortByDateAddedDesc() { return sortDescending("dateAdded"); }
};

class SupplierQuery : public QueryBuilder<Supplier, SupplierQuery> {
public:
    using QueryBuilder::QueryBuilder;
    SupplierQuery &phonenumberContains(const QString &text)
    {
        return where(detail::textContains(property("phonenumber"), text, Qt::CaseInsensitive));
    }
    SupplierQuery &firstNameContains(const QString &text)
    {
        return where(detail::textContains(property("firstName"), text, Qt::CaseInsensitive));
    }
    SupplierQuery &lastNameContains(const QString &text)
    {
        return where(detail::textContains(property("lastName"), text, Qt::CaseInsensitive));
    }
    SupplierQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
    SupplierQuery &sortByCreatedAtDesc() { return sortDescending("createdAt"); }
};

class ZakatQuery : public QueryBuilder<ZakatCollection, ZakatQuery> {
public:
    using QueryBuilder::QueryBuilder;
    ZakatQuery &productIdEqualTo(qint64 id)
    {
        return where(detail::integerEquals(property("productId"), id));
    }
    // Strictly earlier than the value.
    ZakatQuery &dateAddedLessThan(DateTime value)
    {
        return where(detail::dateBefore(property("dateAdded"), value));
    }
};

class PurchaseQuery : public QueryBuilder<PurchaseCollection, PurchaseQuery> {
public:
    using QueryBuilder::QueryBuilder;
    // Exactly, letter case included.
    PurchaseQuery &identifierEqualTo(const QString &text)
    {
        return where(detail::textEquals(property("identifier"), text));
    }
    // The sale's credit account matches the given query.
    PurchaseQuery &credit(const CreditQuery &credits)
    {
        return where(detail::linkMatches(link("credit"), credits.core()));
    }
    PurchaseQuery &clientIdEqualTo(qint64 id)
    {
        return where(detail::integerEquals(property("clientId"), id));
    }
    // lower <= createdAt <= upper.
    PurchaseQuery &createdAtBetween(DateTime lower, DateTime upper)
    {
        return where(detail::dateBetween(property("createdAt"), lower, upper));
    }
    // Strictly later than the value.
    PurchaseQuery &createdAtGreaterThan(DateTime value)
    {
        return where(detail::dateAfter(property("createdAt"), value));
    }
    PurchaseQuery &sortByCreatedAtDesc() { return sortDescending("createdAt"); }
    PurchaseQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
};

class SupplierInvoiceQuery : public QueryBuilder<RecepieCollection, SupplierInvoiceQuery> {
public:
    using QueryBuilder::QueryBuilder;
    // The invoice's supplier matches the given query.
    SupplierInvoiceQuery &supplier(const SupplierQuery &suppliers)
    {
        return where(detail::linkMatches(link("supplier"), suppliers.core()));
    }
    SupplierInvoiceQuery &nameContains(const QString &text)
    {
        return where(detail::textContains(property("name"), text, Qt::CaseInsensitive));
    }
    SupplierInvoiceQuery &sortByUpdatedAtDesc() { return sortDescending("updatedAt"); }
};

class BillingItemQuery : public QueryBuilder<BillingItemCollection, BillingItemQuery> {
public:
    using QueryBuilder::QueryBuilder;
    // Strictly later than the value.
    BillingItemQuery &dateAddedGreaterThan(DateTime value)
    {
        return where(detail::dateAfter(property("dateAdded"), value));
    }
    BillingItemQuery &sortByDateAddedDesc() { return sortDescending("dateAdded"); }
};

} // namespace kavorlent
