// The toolbar: one hit test on the pointer's position in the strip decides which of the eight
// buttons it is on; the window buttons highlight under the pointer and open their windows, the
// view buttons switch to the day, week or month view. Also the pictures beside the menu items.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

const char *const kPlain[] = {"Customers.gif", "GS.gif",  "Resources.gif", "MainSearch.gif",
                              "Sales.gif",     "Day.gif", "Week.gif",      "Month.gif"};

// The pictures beside the menu items, by key (the image list of the window).
const QPixmap &MenuPicture(const QString &key)
{
    static QHash<QString, QPixmap> pictures;
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        // A small square in a colour of its own with the key's first letter.
        QPixmap pm(16, 16);
        const uint hue = qHash(key) % 360;
        pm.fill(QColor::fromHsv(int(hue), 140, 220));
        QPainter p(&pm);
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, key.left(1).toUpper());
        p.end();
        it = pictures.insert(key, pm);
    }
    return it.value();
}

} // namespace

void frmMain::setHoverIndex(int index)
{
    if (index == m_hoverIndex)
        return;
    if (index > 4)
        ResetViewMenu();
    else
        ResetMenu();
    m_hoverIndex = index;
}

void frmMain::imaTB_MouseMove(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift)
    ToolbarHitTest(Button, X, Y);
}

void frmMain::ImaMenu_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift)
    QLabel *image = ImaMenu(Index);
    ToolbarHitTest(Button, float(TwipsLeft(image)) + X, float(TwipsTop(image)) + Y);
    DoEvents();
}

void frmMain::ImaMenu_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Button)
    Q_UNUSED(Shift)
    // Moving over a button only highlights it: a press acts through MouseDown alone.
    QLabel *image = ImaMenu(Index);
    ToolbarHitTest(0, float(TwipsLeft(image)) + X, float(TwipsTop(image)) + Y);
}

void frmMain::ToolbarHitTest(int Button, float x, float y)
{
    bolOffToolbar = false;
    const bool pressed = Button > 0;
    int button = -1;
    if (y >= 90 && y <= 570 && x <= 11118) {
        // Right to left, each button from just above its lower bound; the view buttons' bounds are
        // the images' own lefts.
        if (x > TwipsLeft(ImaMenu(7)))
            button = 7;
        else if (x > TwipsLeft(ImaMenu(6)))
            button = 6;
        else if (x > TwipsLeft(ImaMenu(5)))
            button = 5;
        else if (x > 6015)
            button = 4;
        else if (x > 4735)
            button = 3;
        else if (x > 3460)
            button = 2;
        else if (x > 2180)
            button = 1;
        else if (x > 920)
            button = 0;
    }
    if (button < 0) {
        // Off the buttons: the window buttons plain again; the view buttons keep their look.
        bolOffToolbar = true;
        ResetMenu();
        setHoverIndex(-1);
        return;
    }
    if (button >= 5) {
        if (pressed)
            PressViewButton(button);
        return;
    }
    HighlightButton(button);
    if (pressed)
        PressWindowButton(button);
}

void frmMain::PressToolbarButton(int index)
{
    if (index >= 5) {
        PressViewButton(index);
        return;
    }
    HighlightButton(index);
    PressWindowButton(index);
}

void frmMain::HighlightButton(int index)
{
    if (m_hoverIndex == index)
        return;
    setHoverIndex(index);
    tryStep([&] { LoadButtonPicture(index, QLatin1Char('1') + QString::fromLatin1(kPlain[index])); });
}

void frmMain::PressWindowButton(int index)
{
    static const char *const windows[] = {"frmClient", "frmGS", "frmEmployee", "frmApps", "frmSales"};
    ScheduleLink link;
    link.resources = m_resources;
    Form *window = OpenScheduleWindow(QString::fromLatin1(windows[index]), link);
    if (!window)
        return;
    window->ShowModal(this);
    // The customers, goods and services and resources windows are unloaded after they close.
    if (index <= 2)
        window->Unload();
}

void frmMain::PressViewButton(int index)
{
    if (m_hoverIndex != index) {
        setHoverIndex(index);
        tryStep([&] { LoadButtonPicture(index, QLatin1Char('1') + QString::fromLatin1(kPlain[index])); });
    }
    switch (index) {
    case 5:
        Check1->setChecked(false);
        PicScale_MouseMove(2, 0, 22, 150);
        break;
    case 6:
        Check1->setChecked(true);
        PicScale_MouseMove(2, 0, 22, 150);
        break;
    default:
        if (!Check1->isChecked())
            Check1->setChecked(true);
        PicScale_MouseMove(1, 0, 145, float(PicScaleSurface.Height / double(SlotsPerHour)));
        break;
    }
    const SceneElement *header = PicHeaderSurface.element(QStringLiteral("lblHeader"), 0);
    if (!header || !header->Visible)
        ChangeView(true, false);
}

void frmMain::SetMenuBitmaps()
{
    struct Position
    {
        int at;
        const char *key;
    };
    struct Menu
    {
        QMenu *menu;
        int last; // the last position visited
        QList<Position> keys;
    };
    const bool report = mnuExtraReport->isVisible();
    const QList<Menu> menus = {
        {mnuFile, 7, {{0, "Import"}, {1, "Save"}, {3, "Network"}, {5, "Instance"}, {7, "Exit"}}},
        {mnuWindows,
         16,
         {{0, "WaitList"},
          {2, "Report"},
          {4, "Instance"},
          {6, "Patch"},
          {7, "Network"},
          {9, "Padlock"},
          {11, "Settings"},
          {13, "List"},
          {16, "LetterHead"}}},
        report ? Menu{mnuExtras,
                      12,
                      {{0, "List"}, {2, "sine"}, {4, "Sound"}, {6, "Clock"}, {8, "Calc"}, {10, "Save"}, {12, "db"}}}
               : Menu{mnuExtras, 10, {{0, "sine"}, {2, "Sound"}, {4, "Clock"}, {6, "Calc"}, {8, "Save"}, {10, "db"}}},
        {mnuHelp, 4, {{0, "Update"}, {1, "Help"}, {2, "Tips"}, {3, "Tour"}, {4, "About"}}},
    };
    for (const Menu &m : menus) {
        // The positions count the items visible at this moment, separators included.
        QList<QAction *> shown;
        for (QAction *a : m.menu->actions())
            if (a->isVisible())
                shown << a;
        QString key;
        for (int position = 0; position <= m.last && position < shown.size(); ++position) {
            for (const Position &p : m.keys)
                if (p.at == position)
                    key = QString::fromLatin1(p.key);
            // A position without a key of its own gets the picture last used.
            if (key.isEmpty())
                continue;
            shown.at(position)->setIcon(QIcon(MenuPicture(key)));
            shown.at(position)->setProperty("MenuPicture", key);
        }
    }
}
