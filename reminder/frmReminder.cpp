#include "reminder/frmReminder.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/RichTextBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/speech/Speaker.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ReminderHandOver.h"
#include "quillmark/core/Reminders.h"
#include "quillmark/core/SettingsRows.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "reminder/ModMain.h"
#include "reminder/frmSetTime.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A value of the list as the grid shows it: a null value empty, a time of day and a date in
// their ordinary text form, anything else as it is.
QString cellText(const QVariant &value, const char *kind)
{
    if (value.isNull())
        return QString();
    const QString text = value.toString();
    if (qstrcmp(kind, "time") == 0) {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (t.isValid())
            return Format(VbDate::fromTime(t), QStringLiteral("Long Time"));
    } else if (qstrcmp(kind, "date") == 0) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            return Format(VbDate::fromDate(d), QStringLiteral("Short Date"));
    }
    return text;
}

// Whether a stored reminder time falls in the current minute.
bool isDueNow(const QVariant &reminderTime)
{
    if (reminderTime.isNull())
        return false;
    const QTime t = QTime::fromString(reminderTime.toString(), QStringLiteral("HH:mm:ss"));
    const QTime now = Time().time();
    return t.isValid() && t.hour() == now.hour() && t.minute() == now.minute();
}

// Whether the window is still there: an answer ends the program, and the window with it, at once.
bool running(const QPointer<frmReminder> &window)
{
    return window && !window->isDiscarded();
}

// The text before the first occurrence of `sep`; VbError 5 when there is none.
QString before(const QString &text, const QString &sep)
{
    const qsizetype i = text.indexOf(sep);
    if (i < 0)
        throw VbError(5);
    return text.left(i);
}

} // namespace

frmReminder::frmReminder()
{
    setObjectName(QStringLiteral("frmReminder"));
    setCaption(QStringLiteral("Robotic Voice Reminder"));
    setStartUpPosition(vbStartUpScreen);
    Move(0, 0, 12240, 5400);

    Frame2 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame2"), 120, 60, 4560, 4560);
    txtReminder = PlaceControl(new RichTextBox(Frame2), QStringLiteral("txtReminder"), 120, 240, 4320, 4200);
    txtReminder->setText(QStringLiteral("Type text then press enter to make me speak."));
    txtReminder->installEventFilter(this);

    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 4800, 120, 7320, 4500);
    Grid->setCols(7);
    Grid->setRows(2);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    const int widths[] = {1000, 600, 960, 960, 1100, 1100, 1300};
    for (int c = 0; c < 7; ++c)
        Grid->setColWidth(c, widths[c]);

    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK (Reminder Accepted)"), this), QStringLiteral("cmdOK"), 120,
                         4740, 3840, 495);
    cmdDelay = PlaceControl(new QPushButton(QStringLiteral("Remind Me Later"), this), QStringLiteral("cmdDelay"), 4200,
                            4740, 3840, 495);
    cmdDismiss = PlaceControl(new QPushButton(QStringLiteral("Dismiss (But Keep In List)"), this),
                              QStringLiteral("cmdDismiss"), 8280, 4740, 3840, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdDelay, &QPushButton::clicked, this, [this] { cmdDelay_Click(); });
    connect(cmdDismiss, &QPushButton::clicked, this, [this] { cmdDismiss_Click(); });
}

void frmReminder::Form_Load()
{
    QPointer<frmReminder> self(this);
    mDateFormat = QStringLiteral("mm/dd/yyyy");
    ReadDbPath();
    if (!DbPath.isEmpty()) {
        ConStr = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + DbPath
                 + QStringLiteral(";Persist Security Info=False");
        Connection cn;
        const bool connected = cn.Open(ConStr);
        if (connected)
            ReadSkin(cn);
        ApplySkinToForm(*this, SkinColor);
        if (connected)
            ListTodaysReminders(cn);
    }
    Show();

    // The hand-over settles the pick: the appointment whose text is shown is the one answered.
    const ReminderHandOver::Values handOver = ReminderHandOver::Read();
    bolMediaPlayed = handOver.mediaPlayed;
    if (!handOver.text.isEmpty()) {
        const qint64 shown = DueAppointmentWithText(handOver.text);
        if (shown != 0)
            SelectAppointment(shown);
        DoEvents();
        if (!running(self))
            return;
        SetTopMost(*this, true);
        Remind(handOver.text);
        if (!running(self))
            return; // an answer ended the program during the speech: the keys stay
        ReminderHandOver::Delete(handOver.text);
    } else {
        txtReminder->setText(QStringLiteral("Hi and welcome to the Quillmark Speech Synthysis Module."));
        Speak(QStringLiteral("Hi and welcome to the Quillmark Speech Synthysis Module."), 0);
        if (!running(self))
            return;
        txtReminder->setText(QStringLiteral("Type text then press enter to make me speak."));
        Speak(QStringLiteral("  type text, then press enter to make me speak."), 0);
    }
}

qint64 frmReminder::DueAppointmentWithText(const QString &text)
{
    if (mDueAppIDs.size() < 2 || ConStr.isEmpty())
        return 0;
    gstrConnString = ConStr;
    for (const qint64 id : std::as_const(mDueAppIDs)) {
        QString details;
        tryStep([&] { details = ClsBusLogic().AppContentExtended(int(id)); });
        if (details == text)
            return id;
    }
    return 0;
}

void frmReminder::SelectAppointment(qint64 sharedAppID)
{
    lngSharedAppID = qint32(sharedAppID);
    const qsizetype index = mRowAppIDs.indexOf(sharedAppID);
    if (index < 0)
        return;
    Grid->setRow(int(index) + 1);
    Grid->setCol(0);
    Grid->setColSel(6);
}

void frmReminder::ReadDbPath()
{
    tryStep([this] {
        DbPath = ReadWholeFile(JoinPath(ProgramFolder(), QStringLiteral("DBPath.txt")));
        DbPath.remove(kCrLf);
        DbPath.remove(QLatin1Char('\n'));
        DbPath.remove(QLatin1Char('\r'));
    });
}

void frmReminder::ReadSkin(Connection &cn)
{
    const auto stored = SettingsRows::ValueOf(cn, 16);
    if (!stored)
        return;
    SkinColor = stored->toString();
    if (SkinColor.size() == 1 && SkinColor.at(0) >= QLatin1Char('a') && SkinColor.at(0) <= QLatin1Char('h'))
        SkinColor = QString::fromLatin1(kSkinColours[SkinColor.at(0).unicode() - 'a'].name);
}

void frmReminder::ListTodaysReminders(Connection &cn)
{
    const auto rows = Reminders::ListOn(cn, Date().date());
    if (!rows)
        return;
    Grid->setRows(1);
    Grid->setCols(7);
    mRowAppIDs.clear();
    mDueAppIDs.clear();
    for (const Reminders::ListRow &rec : *rows) {
        const int r = Grid->Rows();
        Grid->setRows(r + 1);
        const QString cells[] = {cellText(rec.DisplayName, ""),   cellText(rec.Title, ""),
                                 cellText(rec.FirstName, ""),     cellText(rec.LastName, ""),
                                 cellText(rec.TimeStamp, "time"), cellText(rec.Duration, "time"),
                                 cellText(rec.RealDate, "date")};
        for (int c = 0; c < 7; ++c)
            Grid->setTextMatrix(r, c, cells[c]);
        mRowAppIDs << rec.AppID;
        if (isDueNow(rec.ReminderTime) && !mDueAppIDs.contains(rec.AppID))
            mDueAppIDs << rec.AppID;
        if (lngSharedAppID == 0 && isDueNow(rec.ReminderTime)) {
            lngSharedAppID = qint32(rec.AppID);
            Grid->setRow(r);
            Grid->setCol(0);
            Grid->setColSel(6);
        }
    }
    const QString headers[] = {QStringLiteral("Resource"), QStringLiteral("Title"), QStringLiteral("FirstName"),
                               QStringLiteral("LastName"), QStringLiteral("Start"), QStringLiteral("Finish"),
                               QStringLiteral("Date")};
    for (int c = 0; c < 7; ++c)
        Grid->setTextMatrix(0, c, headers[c]);
}

void frmReminder::Remind(const QString &msg1)
{
    const QStringList lines = msg1.split(kCrLf);
    QPointer<frmReminder> self(this);

    // Show and format the text.
    txtReminder->setVisible(false);
    txtReminder->setText(lines.join(kCrLf));
    txtReminder->selectAll();
    txtReminder->setSelUnderline(false);
    txtReminder->setSelBold(false);
    int position = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (i == 0 || (i >= 2 && line.contains(QLatin1Char(':')))) {
            txtReminder->setSelStart(position);
            txtReminder->setSelLength(int(line.size()));
            if (i == 0)
                txtReminder->setSelUnderline(true);
            else
                txtReminder->setSelBold(true);
        }
        position += int(line.size()) + 1;
    }
    txtReminder->setSelStart(0);
    txtReminder->setVisible(true);
    if (bolMediaPlayed)
        return;

    // Speak it; each sentence needs the one before it, and a sentence that cannot be built ends
    // the speech.
    auto spoken = [&](const QString &sentence) {
        Speak(sentence, 0);
        return running(self);
    };
    tryStep([&] {
        if (!spoken(QStringLiteral("APPOINTMENT REMINDER!")))
            return;
        qsizetype resources = -1;
        for (qsizetype i = 2; i < lines.size(); ++i) {
            if (lines.at(i).trimmed() == QLatin1String("Resources:")) {
                resources = i;
                break;
            }
        }
        if (resources < 0 || resources + 1 >= lines.size())
            return;
        if (!spoken(QStringLiteral("Excuse me ") + lines.at(resources + 1)))
            return;

        QString start =
            Time24HrTo12Hr((before(lines.at(0), QStringLiteral("-")) + QStringLiteral(" appointment")).trimmed());
        if (start.contains(QLatin1String("00")))
            start = before(start, QStringLiteral(":")) + QStringLiteral(" O'Clock appointment!");
        if (!spoken(QStringLiteral("This is a reminder for your ") + start))
            return;

        QString customers = QStringLiteral("with ");
        for (qsizetype i = 3;; ++i) {
            if (i >= lines.size())
                return;
            if (lines.at(i).trimmed().isEmpty())
                break;
            customers += before(lines.at(i), QStringLiteral("-")) + QStringLiteral(" AND ");
        }
        customers.chop(5);
        if (!customers.isEmpty())
            Speak(customers, 0);
    });
}

QString frmReminder::Time24HrTo12Hr(const QString &mTime)
{
    QString hour = mTime;
    QString rest;
    if (mTime.size() > 2) {
        hour = mTime.left(2);
        rest = mTime.mid(2);
        if (!mTime.at(1).isDigit()) {
            hour = mTime.left(1);
            rest = mTime.mid(1);
        }
    }
    const double n = CDbl(hour);
    if (n > 12)
        return CStr(n - 12) + rest;
    return mTime;
}

void frmReminder::Speak(const QString &Sentence, int Speed)
{
    QPointer<frmReminder> self(this);
    Speaker &speaker = Speaker::current();
    speaker.setSpeed(Speed == 0 ? 165 : Speed);
    speaker.speak(Sentence);
    while (running(self) && speaker.isSpeaking()) {
        DoEvents();
        QThread::msleep(5);
    }
}

void frmReminder::txtReminder_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        Speak(txtReminder->Text(), 0);
}

bool frmReminder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtReminder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            txtReminder_KeyPress(13);
    }
    return Form::eventFilter(watched, event);
}

void frmReminder::cmdOK_Click()
{
    if (!DbPath.isEmpty()) {
        Connection cn;
        if (cn.Open(ConStr))
            Reminders::ClearReminderTime(cn, lngSharedAppID);
    }
    EndProgram();
}

void frmReminder::cmdDelay_Click()
{
    frmSetTime &setTime = frmSetTime::loaded();
    SetTopMost(setTime, true);
    setTime.ShowModal(this);
}

void frmReminder::cmdDismiss_Click()
{
    EndProgram();
}

void frmReminder::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    EndProgram();
}
