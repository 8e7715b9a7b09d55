#include "quillmark/rules/AppointmentConflicts.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "quillmark/rules/CheckConnection.h"

#include <utility>

QList<ConflictWarning> FindConflicts(CheckConnection &checks, const ConflictRequest &request)
{
    QList<ConflictWarning> found;
    Connection *const cn = checks.get();
    if (!cn)
        return found; // without a connection every check finds nothing
    const auto add = [&](ConflictWarning::Kind kind, const QString &day, int position, int id,
                         QList<ConflictWarning::Finding> findings) {
        if (!findings.isEmpty())
            found << ConflictWarning{kind, day, position, id, std::move(findings)};
    };
    if (request.CheckResources) {
        for (const QString &day : request.Dates) {
            tryStep([&] {
                for (int i = 0; i < request.ResourceIDs.size(); ++i) {
                    const int id = request.ResourceIDs.at(i);
                    add(ConflictWarning::Overlap, day, i, id,
                        ConflictChecks::Overlaps(*cn, request.Start, request.Finish, day, id, request.AppID));
                    add(ConflictWarning::TimeOff, day, i, id,
                        ConflictChecks::TimeOff(*cn, request.Start, request.Finish, day, id));
                }
            });
        }
    }
    if (request.CheckCustomers && !request.Dates.isEmpty()) {
        const QString day = request.Dates.last();
        for (int i = 0; i < request.CustomerIDs.size(); ++i) {
            const int id = request.CustomerIDs.at(i);
            tryStep([&] { add(ConflictWarning::Customer, day, i, id, ConflictChecks::CustomerBookings(*cn, day, id)); });
        }
    }
    return found;
}

SaveConflicts::SaveConflicts(ConflictRequest request, ConflictQuestion ask)
    : m_request(std::move(request))
    , m_ask(std::move(ask))
{
}

bool SaveConflicts::ask(const QList<ConflictWarning> &warnings)
{
    for (const ConflictWarning &warning : warnings) {
        if (!m_ask(warning))
            return false;
        m_accepted << warning;
    }
    return true;
}

bool SaveConflicts::Ask(Connection &cn)
{
    CheckConnection checks(cn);
    return ask(FindConflicts(checks, m_request));
}

QList<ConflictWarning> SaveConflicts::notAccepted(const QList<ConflictWarning> &found) const
{
    const auto known = [this](const ConflictWarning &w, const ConflictWarning::Finding &f) {
        for (const ConflictWarning &a : m_accepted) {
            if (a.kind != w.kind || a.Day != w.Day || a.Position != w.Position || a.SubjectID != w.SubjectID)
                continue;
            for (const ConflictWarning::Finding &g : a.Findings)
                if (g.OtherID == f.OtherID && g.Text == f.Text)
                    return true;
        }
        return false;
    };
    QList<ConflictWarning> fresh;
    for (ConflictWarning w : found) {
        QList<ConflictWarning::Finding> unknown;
        for (const ConflictWarning::Finding &f : w.Findings)
            if (!known(w, f))
                unknown << f;
        if (unknown.isEmpty())
            continue;
        w.Findings = unknown;
        fresh << w;
    }
    return fresh;
}

CheckedSave SaveConflicts::Write(Connection &cn, qint64 replacedID, const QList<AppointmentEntry> &entries)
{
    for (int attempt = 0;; ++attempt) {
        QList<ConflictWarning> fresh;
        {
            Transaction transaction(cn);
            if (!transaction.Active())
                return CheckedSave::Failed;
            // Under the write lock nobody else can book in between: what the checks find now is
            // what the rows are written against.
            CheckConnection checks(cn);
            fresh = notAccepted(FindConflicts(checks, m_request));
            if (fresh.isEmpty()) {
                if (!ReplaceAppointmentRows(cn, replacedID, entries) || !transaction.Commit())
                    return CheckedSave::Failed;
                return CheckedSave::Saved;
            }
        } // rolled back: the user is never asked while the write lock is held
        if (attempt > 0)
            return CheckedSave::Raced;
        if (!ask(fresh))
            return CheckedSave::Declined;
    }
}
