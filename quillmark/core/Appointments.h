#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>

class Connection;

// The rows of appointments and sales: their times (tblAppTimes), resources (tblAppResources),
// customers (tblAppCustomers), descriptions (tblAppTasks, tblTasks) and the sale rows of one
// SharedAppID (tblAppSales, tblSales), read by appointment or by day. Every call takes an open
// connection and binds its values. A list comes back as nullopt when its query cannot run (the
// connection's LastError says why). Stored times and dates stay as the database gives them ('HH:MM:SS'
// texts, a null value when not set), for the caller to read as the schedule reads them.
class Appointments
{
public:
    // --- times ---

    // A time row of an appointment (with ResourceID, one row per booked resource, when read with
    // its resources).
    struct TimeRow
    {
        qint64 SharedAppID = 0;
        QVariant ResourceID;
        QVariant TimeStamp; // the start; null for a sale
        QVariant Duration;  // the finish
        QVariant ReminderTime;
        QVariant ReminderColor;
        QVariant RealDate; // read with the rows of a period
    };
    // The time rows of a day ("SELECT * FROM tblAppTimes WHERE RealDate = ?"), ResourceID null.
    static std::optional<QList<TimeRow>> TimesOn(Connection &cn, const QDate &day);
    // The time rows of a day with their resources, one per appointment and resource (distinct),
    // of one resource only when `resourceID` is given.
    static std::optional<QList<TimeRow>> ResourceTimesOn(Connection &cn, const QDate &day,
                                                         std::optional<int> resourceID);

    // A new time row, its DateStamp the day as well. A sale (Type above 1) has no start; an
    // appointment's reminder fields are written when it has a reminder time.
    struct NewTimeRow
    {
        qint64 SharedAppID = 0;
        QTime Start;
        QTime Finish;
        QDate Day;
        int Type = 1;
        std::optional<QTime> ReminderTime;
        int ReminderColor = 0;
        int ReminderSound = 0;
        bool ReminderVoice = false;
    };
    static bool AddTimeRow(Connection &cn, const NewTimeRow &row);
    // Moves every time row of an appointment to a start, finish and day (DateStamp too).
    static bool SetTimes(Connection &cn, qint64 sharedAppID, const QTime &start, const QTime &finish, const QDate &day);
    // Copies RealDate into DateStamp, the date the saved queries read, in every dated row where
    // the two differ.
    static bool RefreshDateStamps(Connection &cn);
    // The same for the rows of one day only.
    static bool RefreshDateStampsOn(Connection &cn, const QDate &day);
    // Deletes the rows the appointment editor reserved and never filled (no start, finish or day).
    static bool DeleteUnfilledTimeRows(Connection &cn);

    // The time and reminder columns of an appointment's time row, as the editor loads them.
    struct EditorTimes
    {
        QVariant TimeStamp;
        QVariant Duration;
        QVariant ReminderTime;
        QVariant ReminderColor;
        QVariant ReminderSound;
        QVariant ReminderVoice;
    };
    // The first time row of an appointment; nullopt when it has none or it cannot be read.
    static std::optional<EditorTimes> EditorTimesOf(Connection &cn, qint64 sharedAppID);

    // --- resources, customers and descriptions of one appointment ---

    // The ResourceIDs booked for an appointment; none when they cannot be read. VbError when a
    // stored id is no number.
    static QList<int> ResourcesOf(Connection &cn, qint64 sharedAppID);

    // A row of qryRepeatAppsCustResources: one per customer and resource of an appointment.
    struct Attendance
    {
        QString FirstName;
        QString LastName;
        QString mPhone;      // the customer's mobile, or else phone
        QString DisplayName; // the resource's
        QVariant TimeStamp;
        QVariant Duration;
        QVariant DateStamp;
    };
    // Every customer and resource row of an appointment.
    static std::optional<QList<Attendance>> AttendancesOf(Connection &cn, qint64 sharedAppID);
    // The distinct customers of an appointment with phone and times (DisplayName left empty).
    static std::optional<QList<Attendance>> CustomersWithTimesOf(Connection &cn, qint64 sharedAppID);
    // The distinct display names of an appointment's resources.
    static std::optional<QStringList> ResourceNamesOf(Connection &cn, qint64 sharedAppID);
    // The appointment's description: the text of its first tblAppTasks row, or else the standard
    // description that row names; "" when it has none.
    static std::optional<QString> DescriptionOf(Connection &cn, qint64 sharedAppID);

    // --- the boxes of a period, read set-based ---

    // What the caption of an appointment's box is made of, each part nullopt when its query could
    // not run: its customer and resource rows (one per customer, resource and time row, in the
    // order they were booked), the titles of its goods and services, and its description.
    struct BoxTexts
    {
        std::optional<QList<Attendance>> Attendances;
        std::optional<QStringList> Goods;
        std::optional<QString> Description;
    };
    static BoxTexts TextsOf(Connection &cn, qint64 sharedAppID);

    // Everything the schedule draws for the appointments of the days `from` to `to`, in a few
    // queries: the time rows, alone (Times) or with their resources (ResourceTimes, distinct, of
    // one resource only when given), and by SharedAppID the booked ResourceIDs as stored, the
    // first tblSales.CustPaid as stored and the caption texts (with ResourceTimes of one resource,
    // of that resource's appointments only, read by their ids, so a week or month costs what the
    // period and the one resource book, not the whole history). `Times` or `ResourceTimes` is
    // nullopt when its query cannot run; an appointment missing from a map has no such rows (or
    // its query could not run: see TextsFor).
    struct Period
    {
        std::optional<QList<TimeRow>> Times;
        std::optional<QList<TimeRow>> ResourceTimes;
        QHash<qint64, QVariantList> ResourceIDs;
        QHash<qint64, QVariant> CustPaid;
        QHash<qint64, BoxTexts> Texts;
        BoxTexts NoTexts; // what an appointment without rows has
        const BoxTexts &TextsFor(qint64 sharedAppID) const;
    };
    enum class PeriodRows { Times, ResourceTimes };
    static Period PeriodOf(Connection &cn, const QDate &from, const QDate &to, PeriodRows rows,
                           std::optional<int> resourceID = std::nullopt);
    // A customer of an appointment with its names (qryCustomerAppointment).
    struct AppCustomer
    {
        int CustomerID = 0;
        QString FirstName;
        QString LastName;
    };
    static std::optional<QList<AppCustomer>> CustomersOf(Connection &cn, qint64 sharedAppID);

    // The description row of an appointment (tblAppTasks): TaskID -1 for a text of its own, 0 for
    // a sale, else the tblTasks.ID of a standard description.
    struct TaskRow
    {
        QVariant TaskID;
        QString Tasks;
    };
    // nullopt when the appointment has no description row or it cannot be read.
    static std::optional<TaskRow> TaskOf(Connection &cn, qint64 sharedAppID);

    // A standard description (tblTasks).
    struct StandardTask
    {
        int ID = 0;
        QString Tasks;
    };
    // The standard descriptions not deleted, in the engine's order.
    static std::optional<QList<StandardTask>> StandardTasks(Connection &cn);

    // The kind of an appointment (tblAppType: 1 appointment, 2 customer sale, 3 walk-in sale);
    // nullopt when it has no kind row or it cannot be read.
    static std::optional<QVariant> KindOf(Connection &cn, qint64 sharedAppID);

    // The attachment list text of an appointment (tblAttachments.Attachments); nullopt when it has
    // no row, the text is null or it cannot be read.
    static std::optional<QString> AttachmentsOf(Connection &cn, qint64 sharedAppID);

    // --- sales of one appointment and of a day ---

    // tblSales.CustPaid of a SharedAppID; nullopt when there is no sale row or the value is null.
    // VbError when the stored value is no flag.
    static std::optional<bool> CustPaid(Connection &cn, qint64 sharedAppID);

    // A sale line of a day with its seller, time, kind and payment.
    struct SaleMark
    {
        QVariant ResourceID;
        QVariant Duration; // the sale's time
        QString TypeText;  // "Appointment", "Customer Sale", "Walk-in Sale"
        QVariant CustPaid;
        QVariant RealDate;
    };
    // The sale lines of a day, of one seller only when `resourceID` is given.
    static std::optional<QList<SaleMark>> SalesOn(Connection &cn, const QDate &day, std::optional<int> resourceID);
    // The same for the days `from` to `to`, in day order.
    static std::optional<QList<SaleMark>> SalesBetween(Connection &cn, const QDate &from, const QDate &to,
                                                       std::optional<int> resourceID);

    // Deletes an appointment's rows (as DeleteAppointmentRows does), its sale lines and its
    // payments, all or none.
    static bool DeleteWithSales(Connection &cn, qint64 sharedAppID);
    // Records a cancellation (`cancelled`) or a no-show of the appointment on `day` for each of
    // `customerIDs` with `resourceID`, then deletes it as DeleteWithSales does, all or none.
    static bool CancelWithSales(Connection &cn, qint64 sharedAppID, const QList<int> &customerIDs, int resourceID,
                                bool cancelled, const QDate &day);

    // --- the conflict checks ---

    // A timed booking of a resource on a day (qryAppConflicts).
    struct ResourceBooking
    {
        qint64 SharedAppID = 0;
        QString EmployF;
        QString EmployL;
        QString mTimeStamp;
        QString mDuration;
    };
    // The resource's bookings of a day, other than excludedID, that start before `finish` and end
    // after `start` ('HH:MM:SS' values, "24:00:00" for the end of the day; a stored finish of
    // midnight is the end of the day).
    static std::optional<QList<ResourceBooking>> ResourceBookingsOverlapping(Connection &cn, const QDate &day,
                                                                             int resourceID, qint64 excludedID,
                                                                             const QVariant &start,
                                                                             const QVariant &finish);

    // A timed booking of a customer on a day (qryAppConflictCust).
    struct CustomerBooking
    {
        qint64 SharedAppID = 0;
        QString FirstName;
        QString LastName;
        QVariant DateStamp;
        QString TimeStamp;
        QString Duration;
    };
    // The customer's timed bookings of a day (distinct), at most `limit` of them (0: all).
    static std::optional<QList<CustomerBooking>> CustomerBookingsOn(Connection &cn, const QDate &day, int customerID,
                                                                    int limit = 0);
};
