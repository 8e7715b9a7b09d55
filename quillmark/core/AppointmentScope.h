#pragma once

#include "quillmark/core/IdArray.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>


// Which appointments a set-based read is for, as a condition on a SharedAppID column with its
// values:
//     const AppointmentScope scope = AppointmentScope::Period(from, to);
//     cn.OpenReader("SELECT ... FROM tblAppTasks WHERE SharedAppID " + scope.condition, scope.params);
struct AppointmentScope
{
    QString condition; // "IN (SELECT ...)"
    QVariantList params;

    // Those with a time row on the days `from` to `to`, found through the day index.
    static AppointmentScope Period(const QDate &from, const QDate &to)
    {
        return {QStringLiteral("IN (SELECT SharedAppID FROM tblAppTimes WHERE RealDate >= ? AND RealDate <= ?)"),
                {from, to}};
    }

    // The appointments of these ids, found one by one through the SharedAppID indexes.
    static AppointmentScope Ids(const QList<qint64> &ids)
    {
        return {QStringLiteral("IN (SELECT value FROM json_each(?))"), {IdArray(ids)}};
    }
};
