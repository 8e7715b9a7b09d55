// The texts of one appointment: the caption of its box on the schedule and its details text.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/vb/Vb.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Runs one step of the caption; a value that cannot be read or converted leaves the step out.
template <typename Step>
void TryStep(Step step)
{
    try {
        step();
    } catch (const VbError &) {
    }
}

// Adds a line unless it is blank or a line of the same text (without regard to case) is there.
// Whole lines are compared: "Ann Smith" is listed beside "Ann Smithers".
void AddDistinctLine(QStringList &lines, const QString &line)
{
    if (Trim(line).isEmpty() || lines.contains(line, Qt::CaseInsensitive))
        return;
    lines << line;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return text;
}

// The appointment's description: the text of its first tblAppTasks row, or else the standard
// description that row names. "" when it has none. A query that cannot run raises.
QString Description(Connection &cn, int sharedAppID)
{
    const auto task = cn.OpenRecordset(QStringLiteral("SELECT Tasks, TaskID FROM tblAppTasks WHERE SharedAppID = ?"),
                                       {sharedAppID});
    if (!task)
        DbErrors::Raise(cn);
    if (task->Eof())
        return QString();
    const QString own = task->text("Tasks");
    if (!Trim(own).isEmpty())
        return own;
    if (task->IsNull("TaskID") || CLng(task->value("TaskID")) <= 0)
        return QString();
    const auto standard = cn.OpenRecordset(QStringLiteral("SELECT Tasks FROM tblTasks WHERE ID = ?"),
                                           {CLng(task->value("TaskID"))});
    if (!standard)
        DbErrors::Raise(cn);
    return standard->Eof() ? QString() : standard->text("Tasks");
}

} // namespace

QString ClsBusLogic::AppContent(int mSharedAppID)
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return QString();

    QStringList a; // customers, time line, goods and services, description
    QStringList r; // resources

    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryRepeatAppsCustResources WHERE SharedAppID = ?"),
                                     {mSharedAppID});
    if (rs && !rs->Eof()) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            AddDistinctLine(a, rs->text("FirstName") + QLatin1Char(' ') + rs->text("LastName"));

        rs->MoveFirst();
        TryStep([&] {
            // Each time as "h:mm AM", its hour on the 12-hour clock: 9:00 AM-10:00 AM 05th Jan.
            auto twelveHour = [this](const QVariant &time) {
                const QString text = TimeWithoutSecs(CStr(time), false, false);
                const int colon = text.indexOf(QLatin1Char(':'));
                if (colon < 0)
                    throw VbError(vbErrSubscriptOutOfRange);
                return Time24HrTo12Hr(CInt(text.left(colon))) + QLatin1Char(':') + text.mid(colon + 1);
            };
            const QString start = twelveHour(rs->value("TimeStamp"));
            const QString finish = twelveHour(rs->value("Duration"));
            const VbDate day = CDate(rs->value("DateStamp"));
            a << start + QLatin1Char('-') + finish + QLatin1Char(' ') + Format(day, QStringLiteral("dd"))
                     + NumPlacing(Day(day)) + QLatin1Char(' ') + Format(day, QStringLiteral("mmm"));
        });

        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            AddDistinctLine(r, rs->text("DisplayName"));
    }

    const auto gs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryGS WHERE SharedAppID = ?"), {mSharedAppID});
    if (gs) {
        for (gs->MoveFirst(); !gs->Eof(); gs->MoveNext())
            AddDistinctLine(a, gs->text("GSTitle"));
    }

    TryStep([&] {
        const QString description = Description(cn, mSharedAppID);
        if (!description.isEmpty())
            a << description;
    });

    return JoinLines(a) + JoinLines(r);
}

QString ClsBusLogic::AppContentExtended(int mSharedAppID)
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return QString();

    QString t; // time line, customers, goods and services, note
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT FirstName, LastName, mPhone, TimeStamp, Duration, DateStamp "
                       "FROM qryRepeatAppsCustResources WHERE SharedAppID = ?"),
        {mSharedAppID});
    if (!rs)
        DbErrors::Raise(cn);
    if (!rs->Eof()) {
        t = QStringLiteral("Customers: ") + kCrLf;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            t += rs->text("FirstName") + QLatin1Char(' ') + rs->text("LastName") + QStringLiteral(" - ")
                 + rs->text("mPhone") + kCrLf;
        t += kCrLf;

        rs->MoveFirst();
        TryStep([&] {
            // 24-hour times: 09:00 - 10:00, 5th Jan. An empty or unreadable time leaves the line out.
            TimeValue(rs->text("TimeStamp"));
            TimeValue(rs->text("Duration"));
            const VbDate day = CDate(rs->value("DateStamp"));
            t = TimeWithoutSecs(rs->text("TimeStamp"), true, false) + QStringLiteral(" - ")
                + TimeWithoutSecs(rs->text("Duration"), true, false) + QStringLiteral(", ")
                + Format(day, QStringLiteral("d")) + NumPlacing(Day(day)) + QLatin1Char(' ')
                + Format(day, QStringLiteral("mmm")) + kCrLf + kCrLf + t;
        });
    }

    QString r = kCrLf + kCrLf + QStringLiteral("Resources: ") + kCrLf;
    const auto resources = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT DisplayName FROM qryEmployeeApps WHERE SharedAppID = ?"), {mSharedAppID});
    if (!resources)
        DbErrors::Raise(cn);
    for (resources->MoveFirst(); !resources->Eof(); resources->MoveNext())
        r += resources->text("DisplayName") + kCrLf;

    const auto gs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryGS WHERE SharedAppID = ?"), {mSharedAppID});
    if (!gs)
        DbErrors::Raise(cn);
    if (!gs->Eof()) {
        t += QStringLiteral("GS: ") + kCrLf;
        for (gs->MoveFirst(); !gs->Eof(); gs->MoveNext())
            t += gs->text("GSTitle") + kCrLf;
    }

    const QString description = Description(cn, mSharedAppID);
    if (!description.isEmpty())
        t += QStringLiteral("Note: ") + description + kCrLf;

    QString text = t + r;
    const QString three = kCrLf + kCrLf + kCrLf;
    while (text.contains(three))
        text.replace(three, kCrLf + kCrLf);
    return text;
}
