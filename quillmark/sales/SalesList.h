#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

class Connection;

// The sales list's queries: the sale lines (tblAppSales) of one resource or of all, dated in a
// range, with their booking, item, resource and customer, and which of their sales are unpaid.
class SalesList
{
public:
    // The list's statement: 22 columns (SharedAppID, ResourceID, CustomerID, DisplayName, Type,
    // GSTitle, Price, RealDate, InTime, OutTime, Title, FirstName, LastName, Phone, Mobile, Email,
    // Address1, Suburb, State, PostCode, Sex, DOB) of the lines whose own resource is resourceID
    // (below 1: any), dated on or after from and before to, latest day first and within a day the
    // latest finish first. A customer is listed whatever his title. Its values are appended to
    // params.
    static QString Sql(int resourceID, const QDate &from, const QDate &to, QVariantList &params);
    // The SharedAppIDs among the lines of that statement whose sale (tblSales row) is not paid; a
    // sale without a tblSales row is not among them. nullopt when they cannot be read.
    static std::optional<QSet<qint64>> UnpaidOf(Connection &cn, int resourceID, const QDate &from, const QDate &to);
};
