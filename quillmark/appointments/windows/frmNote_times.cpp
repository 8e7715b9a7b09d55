// The times frame while the user edits it: All Day, keeping the range while either end moves,
// the finish from the labour times of the goods; and the description switch.
#include "quillmark/appointments/windows/frmNote.h"

#include "platform/db/Connection.h"
#include "quillmark/appointments/EditorRules.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

void frmNote::chkAllDay_Click()
{
    if (chkAllDay->isChecked()) {
        // Not synchronised: the whole day is always the first start and the last finish.
        bolSyncingTimes = true;
        cmbStartTime->setCurrentIndex(0);
        cmbStartTime->setEnabled(false);
        cmbFinishTime->setEnabled(false);
        cmbFinishTime->setCurrentIndex(cmbFinishTime->count() - 1);
        bolSyncingTimes = false;
    } else {
        cmbStartTime->setEnabled(true);
        cmbFinishTime->setEnabled(true);
    }
}

void frmNote::chkTimeBySales_Click()
{
    cmbFinishTime->setEnabled(!chkTimeBySales->isChecked());
    if (chkTimeBySales->isChecked())
        TallyTimeByServiceLabour();
}

void frmNote::TallyTimeByServiceLabour()
{
    if (lstGS->count() == 0)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    int total = 0;
    for (int i = 0; i < lstGS->count(); ++i)
        total += EditorRules::LabourMinutes(GoodsServices::LabourTimeOf(*cn, EditorRules::IDAt(lngServiceIDs, i)));
    cn->Close();

    const QTime start = QTime::fromString(cmbStartTime->currentText().trimmed(), QStringLiteral("h:mm AP"));
    if (!start.isValid())
        return;
    // A sum past midnight wraps to the early hours.
    const QTime finish = start.addSecs(total * 60);
    QStringList entries;
    for (int i = 0; i < cmbFinishTime->count(); ++i)
        entries << cmbFinishTime->itemText(i);
    bolSyncingTimes = true;
    cmbFinishTime->setCurrentIndex(EditorRules::TalliedFinishIndex(entries, finish));
    bolSyncingTimes = false;
}

void frmNote::SyncTimes(bool fromStart)
{
    if (bolSyncingTimes)
        return;
    if (!ChkSyncStartTimes->isChecked()) {
        cmbStartTime->setProperty("Tag", QString::number(cmbStartTime->currentIndex()));
        cmbFinishTime->setProperty("Tag", QString::number(cmbFinishTime->currentIndex()));
        return;
    }
    const int span =
        cmbFinishTime->property("Tag").toString().toInt() - cmbStartTime->property("Tag").toString().toInt();
    bolSyncingTimes = true;
    if (fromStart) {
        const int finish = cmbStartTime->currentIndex() + span;
        if (finish >= 0 && finish < cmbFinishTime->count())
            cmbFinishTime->setCurrentIndex(finish);
    } else {
        const int start = cmbFinishTime->currentIndex() - span;
        if (start >= 0 && start < cmbStartTime->count())
            cmbStartTime->setCurrentIndex(start);
    }
    bolSyncingTimes = false;
}

void frmNote::cmbTasks_KeyUp()
{
    if (cmbTasks->count() > 0)
        cmbTasks->setCurrentIndex(0);
}
