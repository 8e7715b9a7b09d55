#pragma once

#include <QDate>
#include <QString>

// Writes `target`: a copy of the template database with demo data added: resources with their
// working weeks, customers, goods and services, and appointments (with their sales for the days
// gone by) on the working days of the weeks around `today`.
bool MakeDemoDatabase(const QString &templatePath, const QString &target, const QDate &today, QString *error);
