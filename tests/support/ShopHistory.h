#pragma once

#include <QDate>

class Connection;

// Three weeks of a small shop's bookings, sales and payments, written into a database of the real
// schema (the template's own rows left as they are). Made to exercise the lists that read a period
// or a whole history: appointments with one or two resources and customers, several time rows of
// one appointment, customer and walk-in sales, sale lines of several resources in one sale, sales
// paid in two payments and unpaid ones, lines whose customer or goods item is missing, identical
// bookings (pairs, a triple, a pair sharing two resources, starts differing only in seconds), a
// resource missing from tblEmployees, an inactive resource and customers not to be mailed. The
// same call always writes the same rows. False (with a test failure) when a statement fails.
namespace ShopHistory {

// The first and last day of the bookings.
inline const QDate First(2026, 3, 1);
inline const QDate Last(2026, 3, 21);
// The resources booked: 1 to 7 in tblEmployees (7 inactive), 9 missing from it.
inline constexpr int Resources[] = {1, 2, 3, 4, 5, 6, 7, 9};

bool Fill(Connection &cn);

} // namespace ShopHistory
