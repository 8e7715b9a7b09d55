#include "quillmark/sales/windows/frmGS.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/windows/frmGSList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using TB = RecordEditorToolbar;

constexpr int kBoxCount = 6;
constexpr int kDescriptionBox = 1;
constexpr int kPriceBox = 2;
constexpr int kItemsBox = 3;
constexpr int kTimeBox = 4;

const QString kConflict = QStringLiteral(
    "A conflict occured, two user must be editing the same record at the same moment. Please try again.");

// The hour and minute of a text that reads as a time of day (and as nothing more: a date is not a
// time taken); false for anything else, an empty text included.
bool readTimeOfDay(const QString &text, int &hour, int &minute)
{
    VbDate time;
    if (text.trimmed().isEmpty() || !tryParseDate(text, &time) || time.serial() < 0 || time.serial() >= 1)
        return false;
    hour = Hour(time);
    minute = Minute(time);
    return true;
}

} // namespace

frmGS::frmGS()
    : PredeclaredForm({.name = QStringLiteral("frmGS"),
                       .caption = QStringLiteral("Goods and Services"),
                       .selectedName = QStringLiteral("Label14"),
                       .selectedCaption = QStringLiteral("Selected G / S:"),
                       .headingName = QStringLiteral("txtGSName"),
                       .backgroundHeight = 2670,
                       .saveFailed = kConflict,
                       .recordID = &glngNewGSID,
                       .addingForCaller = &AddingNew})
{
    Label14 = SelectedCaption();
    txtGSName = Heading();
    lblStatus->setStyleSheet(QStringLiteral("QLabel { font: bold 12pt; }"));

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("Goods / Services"), this), QStringLiteral("Frame1"), 120, 1500,
                          8580, 1980);
    // The detail boxes in index order: Tag, caption and its label index, place, longest text.
    const struct
    {
        const char *tag;
        const char *caption;
        int label, left, top, width, height, maxLength;
    } boxes[] = {
        {"GSTitle", "Title", 4, 1320, 270, 3000, 315, 254},
        {"GSDescription", "Description", 1, 1320, 660, 3000, 1200, 0},
        {"GSPrice", "Price", 2, 5760, 270, 2640, 375, 254},
        {"GSItems", "Items", 0, 5760, 270, 2640, 375, 49},
        {"GSTime", "Hrs:Mins", 3, 5760, 720, 2640, 375, 49},
        {"GSCode", "G / S Code", 5, 5760, 1170, 2640, 375, 254},
    };
    for (int i = 0; i < kBoxCount; ++i) {
        const auto &b = boxes[i];
        QWidget *box = nullptr;
        if (i == kDescriptionBox) {
            auto *text = new QPlainTextEdit(Frame1);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            SelectAllOnFocus(*text);
            box = text;
        } else {
            auto *line = new QLineEdit(Frame1);
            line->setMaxLength(b.maxLength);
            SelectAllOnFocus(*line);
            if (i != 0)
                line->setStyleSheet(QStringLiteral("QLineEdit { font: bold 12pt; }"));
            box = line;
        }
        txtServiceDet.add(i, box);
        setTwipsGeometry(box, b.left, b.top, b.width, b.height);
        box->setProperty("Tag", QString::fromLatin1(b.tag));
        auto *label = new QLabel(QString::fromLatin1(b.caption), Frame1);
        lbl.add(b.label, label);
        setTwipsGeometry(label, i == 0 || i == kDescriptionBox ? 120 : 4560, b.top + 30, 1140, 255);
    }
    txtServiceDet(kTimeBox)->setToolTip(
        QStringLiteral("Enter time taken for G/S to be performed Eg 0.5 is half an hour"));
    txtServiceDet(kItemsBox)->hide();
    txtServiceDet(kItemsBox)->setEnabled(false);
    lbl(0)->hide();

    setWidth(8820);
    setHeight(3600);
}

QString frmGS::BoxText(int index) const
{
    QWidget *box = txtServiceDet(index);
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        return text->toPlainText();
    return static_cast<QLineEdit *>(box)->text();
}

void frmGS::setBoxText(int index, const QString &text)
{
    QWidget *box = txtServiceDet(index);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

void frmGS::Form_Load()
{
    SetSkin(*this);
    Toolbar->LoadOpeningPictures(AddingNew, false);
    Toolbar->setFlagOnly(TB::New, true);
    Toolbar->setFlagOnly(TB::Save, false);
    Toolbar->setFlagOnly(TB::Cancel, false);
    if (AddingNew)
        NewRecord();
}

void frmGS::ShowGS(int &lngID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto row = GoodsServices::RowOf(*cn, lngID);
    cn->Close();
    if (!row)
        return;
    // A column without a value leaves its box as it was.
    for (int i = 0; i < kBoxCount; ++i) {
        const QVariant value = row->value(txtServiceDet(i)->property("Tag").toString());
        if (!value.isNull())
            setBoxText(i, CStr(value));
    }
    ShowRecordRead(row->value(QStringLiteral("GSTitle")).toString(), row->value(QStringLiteral("Active")));
}

void frmGS::ClearFields()
{
    for (int i = 0; i < kBoxCount; ++i)
        setBoxText(i, QString());
    txtGSName->clear();
}

void frmGS::EnableFields(bool on)
{
    for (int i = 0; i < kBoxCount; ++i)
        txtServiceDet(i)->setEnabled(on && i != kItemsBox);
    ShowCaptionsEnabled(lbl, on);
}

void frmGS::FindGS()
{
    FindRecord();
}

void frmGS::SearchRecords()
{
    RunSearch(frmGSList::instance(), QStringLiteral("frmGS"), this);
}

void frmGS::ToggleRecordActive(Connection &cn)
{
    const auto active = GoodsServices::ActiveOf(cn, glngNewGSID);
    if (!active)
        return;
    // Null counts as active: the item is set inactive.
    const bool activate = !active->isNull() && !CBool(*active);
    MsgBox(activate ? QStringLiteral("This Good/Service will now be reset to ACTIVE.")
                    : QStringLiteral("This Good/Service will now be set INACTIVE."),
           vbInformation);
    const bool written = GoodsServices::SetActive(cn, glngNewGSID, activate);
    cn.Close();
    if (!written) {
        MsgBox(kConflict, vbExclamation);
        return;
    }
    ShowStatus(activate);
}

bool frmGS::ValidateFields()
{
    bool valid = true;
    if (BoxText(0).isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Title."), vbInformation, QStringLiteral("No Title"));
        valid = false;
    }
    if (BoxText(kDescriptionBox).isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Description."), vbInformation, QStringLiteral("No Description"));
        valid = false;
    }
    bool ok = false;
    const Currency price = Currency::fromMoneyText(BoxText(kPriceBox), &ok);
    if (!ok || price.isZero()) {
        MsgBox(QStringLiteral("You must enter a valid Price"), vbInformation, QStringLiteral("No Price"));
        valid = false;
    }
    return valid;
}

QVariantMap frmGS::CollectFields(bool adding)
{
    Q_UNUSED(adding)
    QVariantMap columns;
    for (int i = 0; i < kBoxCount; ++i) {
        const QString column = txtServiceDet(i)->property("Tag").toString();
        const QString text = BoxText(i);
        if (i == kTimeBox) {
            const QString time = QString(text).replace(QLatin1Char('.'), QLatin1Char(':'));
            int hour = 0, minute = 0;
            if (time.isEmpty())
                columns.insert(column, QString());
            else if (readTimeOfDay(time, hour, minute))
                columns.insert(column, QString::number(ClsBusLogic().HourCheck(hour)) + QLatin1Char(':')
                                           + QString::number(ClsBusLogic().MinuteCheck(minute)));
            // A time that cannot be read leaves the column as it is.
        } else if (i == kPriceBox) {
            columns.insert(column, QVariant::fromValue(Currency::fromText(text)));
        } else if (i == kItemsBox) {
            // A count column cannot hold an empty text or a word: it keeps its value.
            if (IsNumeric(text))
                columns.insert(column, CDbl(text));
        } else {
            columns.insert(column, text);
        }
    }
    return columns;
}

bool frmGS::ReadyToSave()
{
    const QString time = BoxText(kTimeBox).replace(QLatin1Char('.'), QLatin1Char(':'));
    setBoxText(kTimeBox, time);
    int hour = 0, minute = 0;
    return readTimeOfDay(time, hour, minute)
           || MsgBox(QStringLiteral("The G/S Time:\"") + time
                         + QStringLiteral("\" is not in the correct Hour:Minute format, continue to save?"),
                     vbQuestion | vbYesNo)
                  != vbNo;
}

// A write that fails is reported and the window stays as it is, with the input.
std::optional<int> frmGS::InsertRecord(Connection &cn, const QVariantMap &columns)
{
    return GoodsServices::Insert(cn, columns);
}

bool frmGS::UpdateRecord(Connection &cn, const QVariantMap &columns)
{
    return GoodsServices::Update(cn, glngNewGSID, columns);
}

bool frmGS::RecordAdded(int id)
{
    RecordEditor::RecordAdded(id);
    return !HandToCaller();
}

bool frmGS::RecordUpdated()
{
    return !HandToCaller();
}

bool frmGS::HandToCaller()
{
    if (!AddingNew)
        return false;
    HandPick(QStringLiteral("frmNote::lngServiceID"), glngNewGSID);
    Hide();
    return true;
}
