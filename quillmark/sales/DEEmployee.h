#pragma once

#include "quillmark/sales/ProgramDataEnvironment.h"

#include <QStringList>

// The data environment of the employee sales report DREmployee: one command without parameters,
//   EmployeeSales   every sale line in the order the lines were added: every column of the
//       resource (tblEmployees) it is credited to, then every column of tblAppSales, then the
//       goods title as Expr1. A column name both tables have is qualified by its table
//       ("tblEmployees.ID", "tblAppSales.ID"), as the stored query names them.
class DEEmployee : public ProgramDataEnvironment
{
public:
    DEEmployee();

    // The names of EmployeeSales' columns, in order.
    static QStringList EmployeeSalesFields();

    // The program-wide environment, made on first use.
    static DEEmployee &instance();
};
