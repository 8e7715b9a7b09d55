#pragma once

#include <QString>
#include <QStringList>

// A database of the real schema at the size of a busy business, for the benchmarks: 20 active
// resources and 200,000 one-resource appointments over two years from 1 January 2024, eight to six
// in half hours. `extraFill` statements run in the same transaction afterwards, so each benchmark
// adds what it measures. Ends the process with a message when the file cannot be made.
QString MakeBenchDatabase(const QString &path, const QStringList &extraFill = {});

// Fill statements for MakeBenchDatabase: customers 2 to 50,000 with eight titles, 3,000 first names
// and surnames of ten stems, each appointment booked for one of them.
QStringList BenchCustomersFill();
