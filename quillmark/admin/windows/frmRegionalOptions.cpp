#include "quillmark/admin/windows/frmRegionalOptions.h"

#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

// A picture of one tab of the regional-options dialog, 404 x 478 pixels, with its field and the
// note that marks it.
QPixmap tabPicture(const QString &tab, const QStringList &fields, const QStringList &notes)
{
    QPixmap picture(404, 478);
    picture.fill(QColor(236, 233, 216));
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 403, 477);
    p.fillRect(8, 8, 120, 22, Qt::white);
    p.drawRect(8, 8, 120, 22);
    p.drawText(QRect(8, 8, 120, 22), Qt::AlignCenter, tab);
    int y = 60;
    for (int i = 0; i < fields.size(); ++i) {
        p.setPen(Qt::black);
        p.drawText(QRect(16, y, 170, 22), Qt::AlignVCenter, fields[i].section('|', 0, 0));
        p.fillRect(190, y, 120, 22, Qt::white);
        p.drawRect(190, y, 120, 22);
        p.drawText(QRect(196, y, 114, 22), Qt::AlignVCenter, fields[i].section('|', 1));
        if (i < notes.size() && !notes[i].isEmpty()) {
            p.setPen(Qt::red);
            p.drawEllipse(184, y - 6, 132, 34);
            p.drawText(QRect(16, y + 28, 380, 40), Qt::AlignLeft | Qt::TextWordWrap, notes[i]);
        }
        y += 90;
    }
    return picture;
}

QLabel *pictureControl(QWidget *parent, const QString &name, const QPixmap &picture, int left, int top)
{
    auto *image = PlaceControl(new QLabel(parent), name, left, top, PixelsToTwips(picture.width()),
                               PixelsToTwips(picture.height()));
    image->setProperty("IsImage", true);
    image->setPixmap(picture);
    return image;
}

// Places `window` (not shown yet) beside `beside` on the screen, never over it: to its right
// where the screen has room, else to its left; on a screen too narrow for either, both move so
// that they stand side by side, `beside` from the screen's left edge.
void placeBeside(Form &window, QWidget &beside)
{
    constexpr int gap = 8;
    const QScreen *screen = beside.screen() ? beside.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect other = beside.frameGeometry();
    const QSize size = window.frameGeometry().size();
    const int top = area.isValid()
                        ? qBound(area.top(), other.top(), qMax(area.top(), area.bottom() + 1 - size.height()))
                        : other.top();
    if (!area.isValid() || other.right() + gap + size.width() <= area.right() + 1) {
        window.move(other.right() + 1 + gap, top);
        return;
    }
    if (other.left() - gap - size.width() >= area.left()) {
        window.move(other.left() - gap - size.width(), top);
        return;
    }
    const int pairWidth = other.width() + gap + size.width();
    const int left = area.left() + qMax(0, (area.width() - pairWidth) / 2);
    beside.move(left, other.top());
    window.move(qMin(left + other.width() + gap, area.right() + 1 - size.width()), top);
}

} // namespace

frmRegionalOptions::frmRegionalOptions()
{
    setObjectName(QStringLiteral("frmRegionalOptions"));
    setCaption(QStringLiteral("Important Settings Required"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    Label1 = PlaceControl(
        new QLabel(QStringLiteral("Click Regional Settings below and set what the pictures show."), this),
        QStringLiteral("Label1"), 120, 120, 6075, 300);
    QFont font = Label1->font();
    font.setPointSizeF(9.75);
    Label1->setFont(font);

    Image1 = pictureControl(this, QStringLiteral("Image1"),
                            tabPicture(QStringLiteral("Time"),
                                       {QStringLiteral("Time format:|h:mm:ss tt"), QStringLiteral("AM symbol:|AM"),
                                        QStringLiteral("PM symbol:|PM")},
                                       {QStringLiteral("Make sure tt is present by typing it in."),
                                        QStringLiteral("AM and PM must be selected"), QString()}),
                            120, 480);
    Ima2 = pictureControl(this, QStringLiteral("Ima2"),
                          tabPicture(QStringLiteral("Numbers"), {QStringLiteral("Decimal symbol:|.")},
                                     {QStringLiteral("Use the dot")}),
                          120, 480);
    Image2 = pictureControl(this, QStringLiteral("Image2"),
                            tabPicture(QStringLiteral("Currency"), {QStringLiteral("Decimal symbol:|.")},
                                       {QStringLiteral("Use the dot")}),
                            6360, 480);
    // The time-format picture lies over the Numbers picture until the window shows the decimal
    // settings.
    Image1->raise();

    const int buttonTop = 480 + 478 * 15 + 120;
    Command1 = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"), 120, buttonTop,
                            1215, 375);
    Command2 = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"),
                            6315 - 120 - 1215, buttonTop, 1215, 375);
    cmdRegionalSettings = PlaceControl(new QPushButton(QStringLiteral("Regional Settings"), this),
                                       QStringLiteral("cmdRegionalSettings"), (6315 - 1815) / 2, buttonTop, 1815, 375);
    // Tab goes along the buttons as they stand: OK, Regional Settings, Cancel.
    setTabOrder(Command1, cmdRegionalSettings);
    setTabOrder(cmdRegionalSettings, Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdRegionalSettings, &QPushButton::clicked, this, [this] { cmdRegionalSettings_Click(); });

    setWidth(6315);
    setHeight(buttonTop + 375 + 120);
}

void frmRegionalOptions::MyFormInit(bool Dot)
{
    if (!Dot)
        return;
    setWidth(12630);
    Image1->setVisible(false);
}

void frmRegionalOptions::Command1_Click()
{
    Hide();
}

void frmRegionalOptions::cmdRegionalSettings_Click()
{
    // The window opens beside the instructions, so that their pictures stay in sight.
    RegionalSettingsWindow window(this);
    window.setStartUpPosition(vbStartUpManual);
    placeBeside(window, *this);
    window.ShowModal(this);
}

void frmRegionalOptions::Command2_Click()
{
    if (MsgBox(QStringLiteral("You must change these settings before starting the program."),
               vbExclamation + vbOKCancel) == vbCancel)
        EndProgram();
}
