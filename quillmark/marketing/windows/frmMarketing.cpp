#include "quillmark/marketing/windows/frmMarketing.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Skins.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/LetterTemplates.h"
#include "quillmark/marketing/MarketingAudience.h"
#include "quillmark/marketing/windows/frmMakeMkting.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace MarketingAudience;

frmMarketing::frmMarketing()
{
    setObjectName(QStringLiteral("frmMarketing"));
    setCaption(QStringLiteral("Marketing"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbType = PlaceControl(new QComboBox(this), QStringLiteral("cmbType"), 240, 240, 5400, 315);
    cmbType->setEditable(true);
    cmbType->setToolTip(QStringLiteral("The Subject used in emails"));
    cmbType->setInsertPolicy(QComboBox::NoInsert); // a typed title is no new entry: lngLetterIDs stay aligned
    connect(cmbType, qOverload<int>(&QComboBox::activated), this, [this] { cmbType_Click(); });
    txt = PlaceControl(new RichTextBox(this), QStringLiteral("txt"), 240, 660, 5400, 3600);
    lblChars = PlaceControl(new QLabel(this), QStringLiteral("lblChars"), 240, 4320, 1020, 255);
    const struct
    {
        const char *caption;
        int left, width;
    } templateButtons[] = {{"New Marketing Template", 1320, 2400}, {"Edit", 3780, 900}, {"Delete", 4740, 900}};
    for (int i = 0; i < 3; ++i) {
        auto *b = PlaceControl(new QPushButton(QString::fromLatin1(templateButtons[i].caption), this), QString(),
                               templateButtons[i].left, 4290, templateButtons[i].width, 315);
        cmdComments.add(i, b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdComments_Click(i); });
    }

    const char *modes[] = {"All Customers Appointments from",
                           "All Customers",
                           "All Resources",
                           "Top Customers",
                           "Bottom Customers",
                           "Choose",
                           "All Customer Birthdays in",
                           "Reset",
                           "All Resource Appointments from"};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto *o = PlaceControl(new QRadioButton(QString::fromLatin1(modes[i]), this), QString(), 5880, 240 + i * 360,
                               3720, 315);
        Opt.add(i, o);
        group->addButton(o, i);
        connect(o, &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    Opt(0)->setToolTip(QStringLiteral("With or without Goods and Services specified"));
    Opt(6)->setToolTip(QStringLiteral("Years are disregarded. Base your selection on days and months."));
    Opt(8)->setToolTip(QStringLiteral("With Goods and Services specified"));
    const int pickerTop[] = {240, 240, 0, 0, 3120, 3120};
    for (int k = 0; k < 6; ++k) {
        auto *d = PlaceControl(new DatePicker(this), QString(), k % 2 ? 11520 : 9660, pickerTop[k], 1560, 315);
        d->setCalendarPopup(true);
        DT.add(k, d);
        const int mode = k < 2 ? 0 : k < 4 ? 6 : 8;
        connect(d, &QDateEdit::dateChanged, this, [this, mode] { Opt_Click(mode); });
    }
    for (int k : {0, 4})
        PlaceControl(new QLabel(QStringLiteral("to"), this), QString(), 11250, pickerTop[k] + 30, 240, 255);
    DT(2)->setVisible(false), DT(3)->setVisible(false);
    DT(2)->setEnabled(false), DT(3)->setEnabled(false);
    cmbTopPerc = PlaceControl(new QComboBox(this), QStringLiteral("cmbTopPerc"), 9660, 1320, 900, 315);
    cmbBotPerc = PlaceControl(new QComboBox(this), QStringLiteral("cmbBotPerc"), 9660, 1680, 900, 315);
    for (QComboBox *c : {cmbTopPerc, cmbBotPerc})
        c->setEditable(true);
    for (int top : {1350, 1710})
        PlaceControl(new QLabel(QStringLiteral("%"), this), QString(), 10620, top, 240, 255);
    connect(cmbTopPerc, &QComboBox::currentTextChanged, this, [this] {
        if (IsSelected(3))
            Opt_Click(3);
    });
    connect(cmbBotPerc, &QComboBox::currentTextChanged, this, [this] {
        if (IsSelected(4))
            Opt_Click(4);
    });
    cmdFind =
        PlaceControl(new QPushButton(QStringLiteral("Find"), this), QStringLiteral("cmdFind"), 9660, 2040, 900, 315);
    cmdFind->setEnabled(false);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    cmbBdayMonth = PlaceControl(new QComboBox(this), QStringLiteral("cmbBdayMonth"), 9660, 2400, 1560, 315);
    cmbBdayMonth->addItems({"January", "Febuary", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"});
    connect(cmbBdayMonth, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (IsSelected(6))
            Opt_Click(6);
    });

    chkSortSurname = PlaceControl(new QCheckBox(QStringLiteral("Sort By Surname"), this),
                                  QStringLiteral("chkSortSurname"), 240, 4680, 2400, 255);
    connect(chkSortSurname, &QCheckBox::clicked, this, [this] { AudienceSelection(intAudience); });
    lstTo = PlaceControl(new QListWidget(this), QStringLiteral("lstTo"), 240, 5000, 4800, 2400);
    const struct
    {
        const char *text;
        int left;
    } headings[] = {{"E", 5100}, {"M", 5580}};
    for (const auto &h : headings)
        PlaceControl(new QLabel(QString::fromLatin1(h.text), this), QString(), h.left, 4740, 420, 255)
            ->setAlignment(Qt::AlignCenter);
    lstEmail = PlaceControl(new QListWidget(this), QStringLiteral("lstEmail"), 5100, 5000, 420, 2400);
    lstEmail->setToolTip(QStringLiteral("Email Address Available"));
    lstMb = PlaceControl(new QListWidget(this), QStringLiteral("lstMb"), 5580, 5000, 420, 2400);
    lstMb->setToolTip(QStringLiteral("Mobile Phone Available"));
    lstMb->setEnabled(false);
    // the three lists scroll together
    for (QListWidget *other : {lstEmail, lstMb})
        connect(lstTo->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                &QScrollBar::setValue);

    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 240, 7560,
                             1200, 375);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    cmdBulkEmail = PlaceControl(new QPushButton(QStringLiteral("Bulk Email Recipients"), this),
                                QStringLiteral("cmdBulkEmail"), 1560, 7560, 1800, 375);
    cmdWrdOnLetterHead =
        PlaceControl(new QPushButton(QStringLiteral("Export to MS Word as Mail Merge On Letter Head"), this),
                     QStringLiteral("cmdWrdOnLetterHead"), 3480, 7560, 1800, 375);
    cmdPDF = PlaceControl(new QPushButton(QStringLiteral("Export to PDF as Mail Merge"), this),
                          QStringLiteral("cmdPDF"), 5400, 7560, 1800, 375);
    for (QPushButton *hidden : {cmdBulkEmail, cmdWrdOnLetterHead, cmdPDF})
        hidden->setVisible(false);
    cmdWrd = PlaceControl(new QPushButton(QStringLiteral("Export to MS Word as Mail Merge"), this),
                          QStringLiteral("cmdWrd"), 1560, 7560, 3120, 375);
    connect(cmdWrd, &QPushButton::clicked, this, [this] { cmdWrd_Click(); });
    cmdSendEmail = PlaceControl(new QPushButton(QStringLiteral("Send Emails to MS Outlook"), this),
                                QStringLiteral("cmdSendEmail"), 4800, 7560, 2640, 375);
    connect(cmdSendEmail, &QPushButton::clicked, this, [this] { cmdSendEmail_Click(); });
    cmdSendSMS = PlaceControl(new QPushButton(QStringLiteral("Send SMS's to Recipients"), this),
                              QStringLiteral("cmdSendSMS"), 7560, 7560, 2640, 375);
    connect(cmdSendSMS, &QPushButton::clicked, this, [this] { cmdSendSMS_Click(); });
    cmdHelp =
        PlaceControl(new QPushButton(QStringLiteral("Help"), this), QStringLiteral("cmdHelp"), 10320, 7560, 1200, 375);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    setFixedSize(TwipsToPixels(13200), TwipsToPixels(8100));
}

void frmMarketing::Form_Load()
{
    lstEmail->setEnabled(false);
    SetSkin(*this);
    for (int i = 0; i < 3; ++i)
        ApplySkinToControl(*cmdComments(i), SkinColToLong(gstrSkin, false));
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    cmbType->clear();
    lngLetterIDs.clear();
    for (const LetterTemplates::Entry &letter :
         LetterTemplates::Listed(*cn).value_or(QList<LetterTemplates::Entry>())) {
        lngLetterIDs << letter.ID;
        cmbType->addItem(letter.Title);
    }
    cn->Close();
    if (cmbType->count() > 0) {
        cmbType->setCurrentIndex(0);
        cmbType_Click();
    }
    for (QComboBox *c : {cmbTopPerc, cmbBotPerc}) {
        const QSignalBlocker block(c);
        c->clear();
        for (int p = 10; p <= 90; p += 10)
            c->addItem(QString::number(p));
        c->setCurrentIndex(4);
    }
    const QDate today = Date().date();
    for (int k : {1, 5}) {
        const QSignalBlocker block(DT(k));
        DT(k)->setDate(today.addDays(1));
    }
    for (int k : {0, 4}) {
        const QSignalBlocker block(DT(k));
        DT(k)->setDate(today.addMonths(-1).addDays(1));
    }
    const QSignalBlocker block(cmbBdayMonth);
    cmbBdayMonth->setCurrentIndex(today.month() - 1);
}

bool frmMarketing::IsSelected(int mode) const
{
    return Opt(mode)->isChecked();
}

void frmMarketing::Opt_Click(int index)
{
    intAudience = index;
    AudienceSelection(index);
}

void frmMarketing::AddRow(const Row &row, bool withAppointment)
{
    const int i = lstTo->count();
    auto *item = new QListWidgetItem(row.firstName + ' ' + row.lastName, lstTo);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    while (lngRecipientIDs.size() <= i)
        lngRecipientIDs << 0;
    lngRecipientIDs[i] = row.id;
    if (withAppointment && !row.sharedAppID.isNull()) {
        while (lngSharedAppIDs.size() <= i)
            lngSharedAppIDs << 0;
        lngSharedAppIDs[i] = row.sharedAppID.toInt();
    }
    for (auto [list, value] : {std::pair{lstEmail, row.email}, std::pair{lstMb, row.mobile}}) {
        auto *mark = new QListWidgetItem(list);
        mark->setFlags(mark->flags() | Qt::ItemIsUserCheckable);
        mark->setCheckState(value.isEmpty() ? Qt::Unchecked : Qt::Checked);
    }
}

void frmMarketing::AudienceSelection(int mode)
{
    if (mode < 0 || mode > 8)
        return;
    const bool sortBySurname = chkSortSurname->isChecked();
    // While resources are listed (options 2 and 8) no customer may join the list, since the outputs
    // take every row as a resource then; option 0's rows carry appointments a hand-pick lacks.
    const bool chooseEnabled = !IsSelected(2) && !IsSelected(0) && !IsSelected(8);
    Opt(5)->setEnabled(chooseEnabled);
    cmdFind->setEnabled(chooseEnabled);
    if (!isVisible())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    for (int k : {0, 1, 4, 5})
        DT(k)->setEnabled(false);
    cmbTopPerc->setEnabled(mode == 3);
    cmbBotPerc->setEnabled(mode == 4);
    cmbBdayMonth->setEnabled(IsSelected(6));
    chkSortSurname->setEnabled(mode != 3 && mode != 4);
    if (mode != 5) {
        lstTo->clear();
        lstEmail->clear();
        lstMb->clear();
        lngRecipientIDs = {0};
    }
    std::optional<Rows> rows;
    switch (mode) {
    case 0: rows = CustomerAppointments(*cn, DT(0)->date(), DT(1)->date(), sortBySurname); break;
    case 1: rows = AllCustomers(*cn, sortBySurname); break;
    case 2: rows = AllResources(*cn, sortBySurname); break;
    case 3: rows = TopCustomers(*cn, PercentOf(cmbTopPerc->currentText())); break;
    case 4: rows = BottomCustomers(*cn, PercentOf(cmbBotPerc->currentText())); break;
    case 6: rows = Birthdays(*cn, cmbBdayMonth->currentIndex() + 1, sortBySurname); break;
    case 8: rows = ResourceAppointments(*cn, DT(4)->date(), DT(5)->date()); break;
    default: break;
    }
    for (const Row &row : rows.value_or(Rows()))
        AddRow(row, mode == 0 || mode == 8);
    if (mode == 0)
        DT(0)->setEnabled(true), DT(1)->setEnabled(true);
    if (mode == 8)
        DT(4)->setEnabled(true), DT(5)->setEnabled(true);
    lstTo->scrollToTop();
    cn->Close();
}

void frmMarketing::cmbType_Click()
{
    const int index = cmbType->currentIndex();
    if (index < 0 || index >= lngLetterIDs.size())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto letter = LetterTemplates::Letter(*cn, lngLetterIDs.at(index));
    cn->Close();
    if (letter)
        txt->setTextRTF(*letter);
    lblChars->setText(QString::number(txt->Text().size()) + QStringLiteral(" Chars"));
}

void frmMarketing::cmdFind_Click()
{
    lngClientID = 0;
    frmClientList &search = frmClientList::instance();
    search.ClientForm = QStringLiteral("frmMarketing");
    search.ShowModal(this);
    search.Unload();
    if (lngClientID == 0)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto row = Customer(*cn, lngClientID);
    cn->Close();
    if (!row)
        return;
    if (ClsBusLogic().IsListed(*lstTo, row->firstName + ' ' + row->lastName)) {
        MsgBox(QStringLiteral("You already have this customer listed."), vbInformation);
        return;
    }
    AddRow(*row, false);
}

void frmMarketing::cmdComments_Click(int index)
{
    // Edit and Delete act on the template picked in the list; with no entry picked they do nothing.
    const int picked = cmbType->currentIndex();
    if (index != 0 && (picked < 0 || picked >= lngLetterIDs.size()))
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (index == 0)
        NewTemplate();
    else if (index == 1)
        EditTemplate(*cn, picked);
    else
        DeleteTemplate(*cn, picked);
    cn->Close();
    RefreshAfterTemplateChange();
}

void frmMarketing::NewTemplate()
{
    // the editor stores the new template itself
    frmMakeMkting &editor = frmMakeMkting::instance();
    editor.Load();
    editor.Tag.clear();
    editor.ShowModal(this);
    editor.Unload();
}

void frmMarketing::EditTemplate(Connection &cn, int index)
{
    frmMakeMkting &editor = frmMakeMkting::instance();
    editor.Load();
    editor.Tag = QStringLiteral("Editing");
    editor.txt->setTextRTF(txt->TextRTF());
    editor.txtTitle->setText(cmbType->currentText());
    editor.ShowModal(this);
    if (editor.Tag == QLatin1String("Editing")) {
        editor.Tag.clear();
        const QString rtf = editor.txt->TextRTF();
        if (LetterTemplates::Update(cn, lngLetterIDs.at(index), editor.txtTitle->text(), rtf))
            txt->setTextRTF(rtf);
        else
            MsgBox(QStringLiteral("The letter template could not be saved.\r\n") + cn.LastError(), vbExclamation);
    }
    editor.Unload();
}

void frmMarketing::DeleteTemplate(Connection &cn, int index)
{
    if (MsgBox(QStringLiteral("Are you sure you want to permanently delete this letter template?"),
               vbQuestion | vbYesNo)
            == vbYes
        && !LetterTemplates::MarkDeleted(cn, lngLetterIDs.at(index)))
        MsgBox(QStringLiteral("The letter template could not be deleted.\r\n") + cn.LastError(), vbExclamation);
}

void frmMarketing::RefreshAfterTemplateChange()
{
    Form_Load();
    for (int k = 0; k <= 6; ++k) {
        if (IsSelected(k)) {
            Opt_Click(k);
            break;
        }
    }
}

QString frmMarketing::AppointmentKeyWords(const QString &text, int customerId, int sharedAppId, LetterOutput output)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return text;
    const QString filled = AppointmentKeyWords(*cn, text, customerId, sharedAppId, output);
    cn->Close();
    return filled;
}

QString frmMarketing::AppointmentKeyWords(Connection &cn, const QString &text, int customerId, int sharedAppId,
                                          LetterOutput output) const
{
    const auto times = LetterAppointment(cn, customerId, sharedAppId, DT(0)->date(), DT(1)->date());
    return times ? FillAppointmentKeyWords(text, *times, output) : text;
}
