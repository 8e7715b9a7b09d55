#include "quillmark/sales/windows/frmGSList.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmGSList::frmGSList() : SearchDialog(QStringLiteral("frmGSList"), QStringLiteral("Find Goods or Service"), true)
{
    PlaceControl(new QLabel(QStringLiteral("Good Service Title like"), this), QString(), 120, 150, 2400, 255);
    txtTitle = PlaceControl(new QLineEdit(this), QStringLiteral("txtTitle"), 120, 420, 2400, 315);
    PlaceControl(new QLabel(QStringLiteral("Code like"), this), QString(), 2640, 150, 1560, 255);
    txtCode = PlaceControl(new QLineEdit(this), QStringLiteral("txtCode"), 2640, 420, 1560, 315);
    placeButtons(4320, 390, true);
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(i == 0 ? QStringLiteral("Active") : QStringLiteral("All"), this);
        OptActive.add(i, option);
        setTwipsGeometry(option, 4320 + i * 1140, 840, 1080, 315);
        connect(option, &QRadioButton::clicked, this, [this] { LookUp(); });
    }
    OptActive(0)->setChecked(true);
    setTwipsGeometry(Grid, 0, 1395, 7935, 6015);
    setWidth(7950);
    setHeight(7410);
}

void frmGSList::LookUp()
{
    SearchQuery query;
    query.where = GoodsServices::SearchSql(txtTitle->text(), txtCode->text(), OptActive(0)->isChecked(), query.params);
    Fill(query, 7);
    Grid->setColWidth(2, 1700);
    Grid->setColWidth(3, 700);
    Grid->setColWidth(4, 700);
    const char *const headers[] = {"Title", "Description", "Items", "Time", "Price", "Code"};
    for (int c = 1; c <= 6; ++c)
        Grid->setTextMatrix(0, c, QString::fromLatin1(headers[c - 1]));
}

void frmGSList::Reset()
{
    txtTitle->clear();
    txtCode->clear();
    LookUp();
}

void frmGSList::Form_Load()
{
    SetSkin(*this);
    txtTitle->setText(QStringLiteral("a"));
    txtTitle->selectAll();
    txtTitle->setFocus();
    LookUp();
    LoadGridColWidths(*Grid, QStringLiteral("GS"));
    Grid->setColWidth(0, 0);
}

QString frmGSList::PickTarget() const
{
    return ClientForm == QLatin1String("frmGS") ? QStringLiteral("frmGS::glngNewGSID")
                                                : QStringLiteral("frmNote::lngServiceID");
}

void frmGSList::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, QStringLiteral("GS"));
}
