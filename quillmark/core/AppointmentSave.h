#pragma once

#include "quillmark/core/Appointments.h"

#include <QList>
#include <QString>
#include <QVariant>

class Connection;

// Every stored row of one appointment, customer sale or walk-in sale but its sale lines, as the
// appointment editor writes them on OK.
struct AppointmentEntry
{
    Appointments::NewTimeRow Time; // Time.SharedAppID is the entry's id
    QList<int> ResourceIDs;        // tblAppResources, in list order
    QList<int> CustomerIDs;        // tblAppCustomers, in list order (a walk-in row included)
    int Type = 1;                  // tblAppType: 1 appointment, 2 customer sale, 3 walk-in sale
    int TaskID = -1;               // tblAppTasks: -1 a text of its own, 0 a sale, else a standard task
    QString Tasks;
    QString Attachments; // tblAttachments: the entries joined by "**_**"; no row when empty
};

// Replaces the stored rows of `replacedID` (but its sale lines) by the rows of `entries`, each
// under its own id, in one BEGIN IMMEDIATE transaction on `connection`: either every old row is
// gone and every new row is written, or nothing changed (false; the connection's LastError says
// why). A reader on another connection sees the old entry or the new one, never a part of either.
// Inside a transaction of the caller's on `connection` it is a part of that one (a savepoint).
bool ReplaceAppointmentRows(Connection &connection, qint64 replacedID, const QList<AppointmentEntry> &entries);
