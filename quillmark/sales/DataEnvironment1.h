#pragma once

#include "quillmark/sales/ProgramDataEnvironment.h"

// The data environment of the report window, its reports and the invoices: nine commands over
// one connection of its own (see ProgramDataEnvironment for the connection). Command names and
// parameters, in order:
//   DailyReport (mDate date-time, b text)            sale lines of one resource on one day
//   TopCustomers (a date-time, b date-time)          customers by their sales total, both days included
//   Sales (a date-time, b date-time)                 sale lines from one day to another, both included
//   AppointmentSheet (mDate date-time, resid long)   one resource's appointments of a day, one row per customer
//   Invoice (a text, b date-time, c time)            one customer's lines of a day at one start time
//   InvoiceWalkIn (a text, b date-time)              one sale's lines of a day with its customers' names
//   SalesInd (ParamFrom, ParamTo date-time, ParamWho long)  Sales for the lines credited to one resource
//   InvoiceWalkIn1 (a date-time, b text)             one sale's catalogue prices with customer names
//   InvoiceSelect (appID text, CustID text, Dat date) one sale's lines for one customer on one day
// A customer is listed whatever his title: the salutation's text is joined where it exists.
class DataEnvironment1 : public ProgramDataEnvironment
{
public:
    DataEnvironment1();

    // The program-wide environment, made on first use.
    static DataEnvironment1 &instance();
};
