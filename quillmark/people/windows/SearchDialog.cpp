#include "quillmark/people/windows/SearchDialog.h"

#include "platform/grid/FlexGrid.h"
#include "platform/interaction/Screen.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/people/windows/PickReceivers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kApp = QStringLiteral("Tovani");

QString setting(const char *name)
{
    return GetSetting(kApp, QString::fromLatin1(name), QStringLiteral("0"), QStringLiteral("0"));
}

void saveSetting(const char *name, const QString &value)
{
    SaveSetting(kApp, QString::fromLatin1(name), QStringLiteral("0"), value);
}

const QStringList kTitles = {QString(),
                             QStringLiteral("Miss"),
                             QStringLiteral("Mr"),
                             QStringLiteral("Mrs"),
                             QStringLiteral("Ms"),
                             QStringLiteral("Dr (F)"),
                             QStringLiteral("Dr (M)"),
                             QStringLiteral("Prof (F)"),
                             QStringLiteral("Prof (M)")};

} // namespace

SearchDialog::SearchDialog(const QString &name, const QString &caption, bool fixedSize)
{
    setObjectName(name);
    setCaption(caption);
    if (fixedSize)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);
    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 900, 9960, 4200);
    Grid->setAllowUserResizing(flexResizeColumns);
    // The user's pick: the current row moved by a click or a key, or a click (Space) on it.
    connect(Grid, &FlexGrid::RowColChange, this, [this] {
        if (!m_filling && isVisible())
            Pick();
    });
    connect(Grid, &FlexGrid::Click, this, [this] {
        if (!m_filling && isVisible())
            Pick();
    });
}

void SearchDialog::placeButtons(int left, int top, bool tooltip)
{
    cmdSearch = PlaceControl(new QPushButton(QStringLiteral("Look Up"), this), QStringLiteral("cmdSearch"), left, top,
                             1080, 375);
    if (tooltip)
        cmdSearch->setToolTip(QStringLiteral("Press Enter to click me"));
    cmdSearch->setDefault(true);
    setDefaultButton(cmdSearch);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { LookUp(); });
    cmdReset = PlaceControl(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("cmdReset"), left + 1140,
                            top, 1080, 375);
    connect(cmdReset, &QPushButton::clicked, this, [this] { Reset(); });
}

void SearchDialog::Fill(const SearchQuery &query, int lastField)
{
    m_filling = true;
    FillGridFromSql(query.where, query.params, Grid, lastField);
    Grid->setColWidth(0, 0);
    m_filling = false;
}

void SearchDialog::Pick()
{
    const int row = Grid->Row();
    if (row < 1 || row >= Grid->Rows())
        return;
    m_filling = true;
    Grid->setCol(0);
    m_filling = false;
    HandPick(PickTarget(), Grid->TextMatrix(row, 0).toInt());
    SavePickSettings();
    Hide();
}

PersonSearchDialog::PersonSearchDialog(const QString &name, const QString &caption) : SearchDialog(name, caption, true)
{
    auto label = [this](const char *text, int left) {
        PlaceControl(new QLabel(QString::fromLatin1(text), this), QString(), left, 150, 1200, 255);
    };
    label("Sex =", 120);
    cmbSex = PlaceControl(new QComboBox(this), QStringLiteral("cmbSex"), 120, 420, 720, 315);
    cmbSex->setEditable(true);
    cmbSex->addItems({QString(), QStringLiteral("F"), QStringLiteral("M")});
    label("Title =", 960);
    cmbTitle = PlaceControl(new QComboBox(this), QStringLiteral("cmbTitle"), 960, 420, 1200, 315);
    cmbTitle->addItems(kTitles);
    label("Name like", 2280);
    txtFirstName = PlaceControl(new QLineEdit(this), QStringLiteral("txtFirstName"), 2280, 420, 1560, 315);
    label("Surname like", 3960);
    txtSurname = PlaceControl(new QLineEdit(this), QStringLiteral("txtSurname"), 3960, 420, 1560, 315);
    placeButtons(5640, 390, true);
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(i == 0 ? QStringLiteral("Active") : QStringLiteral("All"), this);
        OptActive.add(i, option);
        setTwipsGeometry(option, 7920 + i * 960, 150, 960, 315);
        connect(option, &QRadioButton::clicked, this, [this] { LookUp(); });
    }
    // The two filters are not combined: choosing one clears the other.
    connect(cmbSex, &QComboBox::editTextChanged, this, [this](const QString &) {
        if (cmbTitle->currentIndex() != 0) {
            const QSignalBlocker block(cmbTitle);
            cmbTitle->setCurrentIndex(0);
        }
    });
    connect(cmbTitle, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!cmbSex->currentText().isEmpty()) {
            const QSignalBlocker block(cmbSex);
            cmbSex->setCurrentIndex(0);
            cmbSex->setEditText(QString());
        }
    });
}

QString PersonSearchDialog::titleFilter() const
{
    return cmbTitle->currentIndex() > 0 ? cmbTitle->currentText() : QString();
}

void PersonSearchDialog::Reset()
{
    {
        const QSignalBlocker blockTitle(cmbTitle);
        const QSignalBlocker blockSex(cmbSex);
        cmbTitle->setCurrentIndex(0);
        cmbSex->setCurrentIndex(0);
        cmbSex->setEditText(QString());
    }
    txtSurname->clear();
    txtFirstName->clear();
    LookUp();
}

// --- Find Customer --------------------------------------------------------------------------------

frmClientList::frmClientList() : PersonSearchDialog(QStringLiteral("frmClientList"), QStringLiteral("Find Customer"))
{
    chkSortBySurname = PlaceControl(new QCheckBox(QStringLiteral("Sort By Surname"), this),
                                    QStringLiteral("chkSortBySurname"), 7920, 480, 2040, 315);
    connect(chkSortBySurname, &QCheckBox::clicked, this, [this] { LookUp(); });
    setWidth(10320);
    setHeight(5640);
}

CustomerFilter frmClientList::Filter() const
{
    return CustomerFilter{titleFilter(), cmbSex->currentText(), txtSurname->text(), txtFirstName->text(),
                          OptActive(0)->isChecked()};
}

void frmClientList::LookUp()
{
    setMousePointer(vbHourglass);
    Fill(CustomerSearch(Filter(), chkSortBySurname->isChecked()), 14);
    setMousePointer(vbDefault);
}

void frmClientList::Form_Load()
{
    SetSkin(*this);
    cmbTitle->setCurrentIndex(0);
    cmbSex->setCurrentIndex(0);
    chkSortBySurname->setChecked(setting("SortSurname") == QLatin1String("1"));
    OptActive(setting("CustActive") == QLatin1String("True") ? 0 : 1)->setChecked(true);
    txtFirstName->setText(QStringLiteral("a"));
    txtFirstName->selectAll();
    txtFirstName->setFocus();
    LookUp();
    LoadGridColWidths(*Grid, QStringLiteral("Customers"));
    Grid->setColWidth(0, 0);
}

QString frmClientList::PickTarget() const
{
    return CustomerPickTarget(ClientForm);
}

void frmClientList::SavePickSettings()
{
    saveSetting("SortSurname", chkSortBySurname->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    saveSetting("CustActive", OptActive(0)->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmClientList::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    saveSetting("SortSurname", chkSortBySurname->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SaveGridColWidths(*Grid, QStringLiteral("Customers"));
}

// --- Find Resource --------------------------------------------------------------------------------

frmEmployeeList::frmEmployeeList()
    : PersonSearchDialog(QStringLiteral("frmEmployeeList"), QStringLiteral("Find Resource"))
{
    setWidth(10320);
    setHeight(5640);
}

ResourceFilter frmEmployeeList::Filter() const
{
    return ResourceFilter{titleFilter(), cmbSex->currentText(), txtSurname->text(), txtFirstName->text(),
                          OptActive(0)->isChecked()};
}

void frmEmployeeList::LookUp()
{
    setMousePointer(vbHourglass);
    Fill(ResourceSearch(Filter()), 14);
    setMousePointer(vbDefault);
}

void frmEmployeeList::Form_Load()
{
    SetSkin(*this);
    if (ClientForm == QLatin1String("frmNotes")) {
        OptActive(0)->setEnabled(false);
        OptActive(1)->setEnabled(false);
    }
    OptActive(setting("EmplActive") == QLatin1String("True") ? 1 : 0)->setChecked(true);
    cmbTitle->setCurrentIndex(0);
    cmbSex->setCurrentIndex(0);
    LookUp();
    LoadGridColWidths(*Grid, QStringLiteral("Resources"));
    Grid->setColWidth(0, 0);
}

QString frmEmployeeList::PickTarget() const
{
    return ResourcePickTarget(ClientForm);
}

void frmEmployeeList::SavePickSettings()
{
    saveSetting("EmplActive", OptActive(1)->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmEmployeeList::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, QStringLiteral("Resources"));
}

// --- Find User ------------------------------------------------------------------------------------

frmPermissionFind::frmPermissionFind()
    : SearchDialog(QStringLiteral("frmPermissionFind"), QStringLiteral("Find User"), false)
{
    PlaceControl(new QLabel(QStringLiteral("Username like"), this), QString(), 120, 150, 1560, 255);
    txtFirstName = PlaceControl(new QLineEdit(this), QStringLiteral("txtFirstName"), 120, 420, 2400, 315);
    placeButtons(2640, 390, false);
    setWidth(10320);
    setHeight(5640);
}

void frmPermissionFind::LookUp()
{
    Fill(UserSearch(txtFirstName->text()), 3);
    setMousePointer(vbDefault);
}

void frmPermissionFind::Reset()
{
    txtFirstName->clear();
    LookUp();
}

void frmPermissionFind::Form_Load()
{
    SetSkin(*this);
    LookUp();
    LoadGridColWidths(*Grid, QStringLiteral("Permissions"));
    Grid->setColWidth(0, 0);
}

QString frmPermissionFind::PickTarget() const
{
    return UserPickTarget(ClientForm);
}

void frmPermissionFind::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, QStringLiteral("Permissions"));
}

// --- Openers --------------------------------------------------------------------------------------

void RunSearch(SearchDialog &dialog, const QString &clientForm, QWidget *owner)
{
    dialog.ClientForm = clientForm;
    dialog.ShowModal(owner);
    dialog.Unload();
}
