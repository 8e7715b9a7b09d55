#include "quillmark/sales/windows/frmGS.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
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
{
    setObjectName(QStringLiteral("frmGS"));
    setCaption(QStringLiteral("Goods and Services"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    Toolbar = new RecordEditorToolbar(*this);
    Toolbar->setAction(TB::Find, [this] { FindGS(); });
    Toolbar->setAction(TB::New, [this] { NewRecord(); });
    Toolbar->setAction(TB::Edit, [this] { EditRecord(); });
    Toolbar->setAction(TB::Save, [this] { SaveRecord(); });
    Toolbar->setAction(TB::Fourth, [this] { ToggleActive(); });
    Toolbar->setAction(TB::Cancel, [this] { CancelEdit(); });
    Toolbar->setFindUsable([] { return !AddingNew; });
    ImaCalBg = PlaceControl(new QLabel(this), QStringLiteral("ImaCalBg"), 0, 930, 105, 2670);
    ImaCalBg->setScaledContents(true);
    ImaCalBg->setProperty("IsImage", true);

    Label14 = PlaceControl(new QLabel(QStringLiteral("Selected G / S:"), this), QStringLiteral("Label14"), 240, 1095,
                           1800, 300);
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGSName = PlaceControl(new QLineEdit(this), QStringLiteral("txtGSName"), 2160, 1020, 4560, 420);
    MakeRecordHeading(*txtGSName);
    lblStatus = PlaceControl(new QLabel(this), QStringLiteral("lblStatus"), 6900, 1095, 1800, 300);
    lblStatus->setAlignment(Qt::AlignCenter);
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

void frmGS::ResetMenu()
{
    Toolbar->ResetMenu();
}

bool frmGS::MayEdit()
{
    return MayEditRecords();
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

void frmGS::Form_Activate()
{
    CancelEdit();
    if (glngNewGSID <= 0) {
        if (AddingNew) {
            NewRecord();
        } else {
            EnableFields(false);
            Toolbar->setFlag(TB::Fourth, false);
        }
        return;
    }
    Toolbar->SetBrowseFlags();
    ShowGS(glngNewGSID);
    EnableFields(false);
}

void frmGS::ShowStatus(bool active)
{
    ShowRecordStatus(*lblStatus, Toolbar->Prefix, active);
}

void frmGS::ShowGS(int &lngID)
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    const auto row = GoodsServices::RowOf(cn, lngID);
    cn.Close();
    if (!row)
        return;
    // A column without a value leaves its box as it was.
    for (int i = 0; i < kBoxCount; ++i) {
        const QVariant value = row->value(txtServiceDet(i)->property("Tag").toString());
        if (!value.isNull())
            setBoxText(i, CStr(value));
    }
    txtGSName->setText(row->value(QStringLiteral("GSTitle")).toString());
    const QVariant active = row->value(QStringLiteral("Active"));
    ShowStatus(!active.isNull() && CBool(active));
    Toolbar->setFlag(TB::New, true);
    Toolbar->setFlag(TB::Edit, true);
    Toolbar->setFlag(TB::Fourth, true);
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

void frmGS::CancelEdit()
{
    const bool read = tryStep([&] {
        if (Toolbar->Flag(TB::New)) {
            ClearFields();
            Toolbar->setFlag(TB::Edit, false);
        } else if (glngNewGSID > 0) {
            ShowGS(glngNewGSID);
            Toolbar->setFlag(TB::Edit, true);
        }
    });
    if (!read) {
        ClearFields();
        Toolbar->setFlag(TB::Edit, false);
    }
    EnableFields(false);
    Toolbar->SetClosedFlags();
}

void frmGS::NewRecord()
{
    if (!MayEdit())
        return;
    ClearFields();
    EnableFields(true);
    Toolbar->setFlag(TB::Edit, false);
    Toolbar->setFlag(TB::Save, true);
    Toolbar->setFlagOnly(TB::Fourth, false);
    Toolbar->LoadPicture(TB::Fourth, QStringLiteral("Activate0.gif"));
    Toolbar->setFlag(TB::Cancel, true);
}

void frmGS::EditRecord()
{
    if (!MayEdit())
        return;
    EnableFields(true);
    Toolbar->SetEditFlags();
}

void frmGS::FindGS()
{
    glngNewGSID = 0;
    RunSearch(frmGSList::instance(), QStringLiteral("frmGS"), this);
    if (glngNewGSID > 0)
        ShowGS(glngNewGSID);
}

void frmGS::ToggleActive()
{
    if (!MayEdit())
        return;
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    const auto active = GoodsServices::ActiveOf(cn, glngNewGSID);
    if (!active) {
        cn.Close();
        return;
    }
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

QVariantMap frmGS::BoxesToStore()
{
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

void frmGS::SaveRecord()
{
    if (!MayEdit())
        return;
    const QString time = BoxText(kTimeBox).replace(QLatin1Char('.'), QLatin1Char(':'));
    setBoxText(kTimeBox, time);
    int hour = 0, minute = 0;
    if (!readTimeOfDay(time, hour, minute)
        && MsgBox(QStringLiteral("The G/S Time:\"") + time
                      + QStringLiteral("\" is not in the correct Hour:Minute format, continue to save?"),
                  vbQuestion | vbYesNo)
               == vbNo)
        return;
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    if (!ValidateFields()) {
        cn.Close();
        return;
    }
    const QVariantMap columns = BoxesToStore();
    // A write that fails is reported and the window stays as it is, with the input.
    if (Toolbar->IsAddingNew()) {
        const auto id = GoodsServices::Insert(cn, columns);
        cn.Close();
        if (!id) {
            MsgBox(kConflict, vbExclamation);
            return;
        }
        glngNewGSID = *id;
        ShowGS(glngNewGSID);
    } else {
        const bool written = GoodsServices::Update(cn, glngNewGSID, columns);
        cn.Close();
        if (!written) {
            MsgBox(kConflict, vbExclamation);
            return;
        }
    }
    if (AddingNew) {
        HandPick(QStringLiteral("frmNote::lngServiceID"), glngNewGSID);
        Hide();
        return;
    }
    Toolbar->SetBrowseFlags();
    EnableFields(false);
}

void frmGS::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    glngNewGSID = 0;
}
