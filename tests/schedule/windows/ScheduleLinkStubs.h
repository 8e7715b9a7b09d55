#pragma once

#include "platform/forms/Form.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QList>
#include <QStringList>

// Stand-ins for the windows of other subsystems that the main window opens: each records the link
// it was handed and the editor's program-wide hand-over values at that moment, and gives a plain
// window that a MsgBoxScript hook closes.
class ScheduleLinkStubs
{
public:
    struct Opened
    {
        QString window;
        ScheduleLink link;
        bool newAppointment = false;
        float xCell = 0;
        float yCell = 0;
        QString appColumn;
        QString topCell;
        QString cellSpan;
        int sharedAppID = 0;
    };

    static inline const QStringList kWindows = {
        QStringLiteral("frmNote"),   QStringLiteral("frmChooseApp"), QStringLiteral("frmResourceSummary"),
        QStringLiteral("frmClient"), QStringLiteral("frmGS"),        QStringLiteral("frmEmployee"),
        QStringLiteral("frmApps"),   QStringLiteral("frmSales")};

    ScheduleLinkStubs()
    {
        for (const QString &name : kWindows)
            SetScheduleWindow(name, [this, name](const ScheduleLink &link) {
                opened << Opened{name,          link,           gblnNewAppointment, gsngXCell,      gsngYCell,
                                 gstrAppColumn, gstrAppTopCell, gstrAppCellSpan,    glngSharedAppID};
                auto *w = new Form;
                w->setObjectName(name);
                w->setDeleteOnUnload(true);
                w->Tag = nextTag;
                nextTag.clear();
                windows << w;
                return w;
            });
    }
    ~ScheduleLinkStubs()
    {
        for (const QString &name : kWindows)
            SetScheduleWindow(name, {});
    }

    QStringList names() const
    {
        QStringList out;
        for (const Opened &o : opened)
            out << o.window;
        return out;
    }

    QList<Opened> opened;
    QList<QPointer<Form>> windows;
    QString nextTag; // the Tag the next window starts with
};
