#include "reminder/frmSetTime.h"

#include "platform/db/Connection.h"
#include "platform/interaction/EndProgram.h"
#include "platform/vb/Clock.h"
#include "quillmark/core/Reminders.h"
#include "reminder/ModMain.h"
#include "reminder/frmReminder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmSetTime::frmSetTime()
{
    setObjectName(QStringLiteral("frmSetTime"));
    setCaption(QStringLiteral("Set Reminder Time"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);
    Move(0, 0, 3720, 1800);

    Frame1 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame1"), 120, 60, 3480, 1620);
    const QString captions[] = {QStringLiteral("Hour"), QStringLiteral("Time"), QStringLiteral("Am/Pm")};
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 1110;
        Label1 << PlaceControl(new QLabel(captions[i], Frame1), ControlArrayName(QStringLiteral("Label1"), i), left,
                               180, 1000, 255);
        auto *box =
            PlaceControl(new QComboBox(Frame1), ControlArrayName(QStringLiteral("cmb"), i), left, 450, 1000, 315);
        box->setEditable(true);
        cmb << box;
    }
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("Set Remind Time"), Frame1), QStringLiteral("cmdOK"), 120, 960,
                         3240, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmSetTime::Form_Load()
{
    ApplySkinToForm(*this, frmReminder::instance().SkinColor);
    const QTime now = Time().time();
    for (int h = 1; h <= 12; ++h)
        cmb[0]->addItem(QString::number(h));
    cmb[0]->setCurrentIndex(cmb[0]->findText(HourTo12Hr(now.hour())));
    for (int m = 0; m <= 59; ++m)
        cmb[1]->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    cmb[1]->setCurrentIndex(now.minute());
    cmb[2]->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    cmb[2]->setCurrentIndex(now.hour() < 12 ? 0 : 1);
}

std::optional<QTime> frmSetTime::ChosenTime() const
{
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = cmb[0]->currentText().trimmed().toInt(&hourOk);
    const int minute = cmb[1]->currentText().trimmed().toInt(&minuteOk);
    const QString half = cmb[2]->currentText().trimmed().toUpper();
    if (!hourOk || !minuteOk || hour < 1 || hour > 12 || minute < 0 || minute > 59
        || (half != QLatin1String("AM") && half != QLatin1String("PM")))
        return std::nullopt;
    return QTime(hour % 12 + (half == QLatin1String("PM") ? 12 : 0), minute);
}

void frmSetTime::cmdOK_Click()
{
    const frmReminder &reminder = frmReminder::instance();
    const auto time = ChosenTime();
    if (time && !reminder.DbPath.isEmpty()) {
        Connection cn;
        if (cn.Open(reminder.ConStr))
            Reminders::SetReminderTime(cn, reminder.lngSharedAppID, *time);
    }
    EndProgram();
}
