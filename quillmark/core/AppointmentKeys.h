#pragma once

#include <QtGlobal>

class Connection;

// The appointment key SharedAppID, which ties together the rows of one appointment, customer sale
// or walk-in sale in every table.

// Reserves a new SharedAppID on an open connection and returns it; 0 when it could not be
// reserved (see the connection's LastError). The id is one more than the largest SharedAppID
// found in tblAppTimes and in the history tables that keep an appointment's id after its
// appointment rows are gone (tblCancellations, tblSMSDeliveries, tblAppSales, tblSales), so an id
// is never handed out again while its history stands. It is reserved by a tblAppTimes row that
// holds only the id, inserted in the same BEGIN IMMEDIATE transaction as the look-up, so two PCs
// never take the same id. Must not be called inside another transaction on `connection`.
qint64 ReserveSharedAppID(Connection &connection);

// Deletes every row that describes one appointment in the appointment tables, in this order:
// tblAppTimes, tblAppCustomers, tblAppResources, tblAppType, tblAppTasks, tblAttachments (a table
// the file does not have yet is passed over). The sale, payment, cancellation, SMS and repeat rows
// stay. The deletes run in one transaction, so another reader never sees the appointment half
// deleted; false (nothing deleted) when one of them fails.
bool DeleteAppointmentRows(Connection &connection, qint64 sharedAppID);
