#include "quillmark/components/RecordEditorToolbar.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/KeyboardConventions.h"
#include "platform/forms/Twips.h"
#include "quillmark/core/ModVariables.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

const char *const kCaptions[RecordEditorToolbar::ButtonCount] = {"Find", "New", "Edit", "Save", "", "Cancel"};

// The mouse buttons as the events report them: 1 left, 2 right, 4 middle.
int vbButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

RecordEditorToolbar::RecordEditorToolbar(QWidget &owner, int fourthLeft) : QObject(&owner)
{
    m_lefts = {920, 2190, 3460, 4740, fourthLeft, 7290};
    imaTB = PlaceControl(new QLabel(&owner), QStringLiteral("imaTB"), 0, 0, 8850, 930);
    imaTB->setScaledContents(true);
    imaTB->setMouseTracking(true);
    imaTB->installEventFilter(this);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QLabel(&owner);
        ImaMenu.add(i, b);
        setTwipsGeometry(b, m_lefts.at(std::size_t(i)), ButtonTop, 1275, 480);
        b->setScaledContents(true);
        b->setAlignment(Qt::AlignCenter);
        b->setProperty("IsImage", true);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        MakeKeyboardButton(b, [this, i] { Press(i); });
    }
}

void RecordEditorToolbar::setAction(int button, std::function<void()> action)
{
    m_actions.at(std::size_t(button)) = std::move(action);
}

bool RecordEditorToolbar::Flag(int button) const
{
    if (button == Find)
        return !m_findUsable || m_findUsable();
    return m_flags.at(std::size_t(button));
}

void RecordEditorToolbar::setFlagOnly(int button, bool on)
{
    if (button != Find)
        m_flags.at(std::size_t(button)) = on;
    SetKeyboardButtonUsable(ImaMenu(button), usable(button));
}

void RecordEditorToolbar::setFlag(int button, bool on)
{
    setFlagOnly(button, on);
    LoadPicture(button, PictureBase(button) + (on ? QString() : QStringLiteral("0")) + QStringLiteral(".gif"));
}

void RecordEditorToolbar::setHoverIndex(int index)
{
    if (index == m_hoverIndex)
        return;
    ResetMenu();
    m_hoverIndex = index;
}

QString RecordEditorToolbar::PictureBase(int button) const
{
    static const char *const names[ButtonCount] = {"Search", "New", "Edit", "Save", "activate", "Cancel"};
    const QString base = QString::fromLatin1(names[button]);
    return button == Fourth ? Prefix + base : base;
}

void RecordEditorToolbar::ResetMenu()
{
    for (int i = 0; i < ButtonCount; ++i)
        LoadPicture(i, PictureBase(i) + (Flag(i) ? QString() : QStringLiteral("0")) + QStringLiteral(".gif"));
}

void RecordEditorToolbar::SetBrowseFlags()
{
    setFlag(New, true);
    setFlag(Edit, true);
    setFlag(Save, false);
    setFlag(Cancel, false);
}

void RecordEditorToolbar::SetEditFlags()
{
    setFlag(Save, true);
    setFlag(Cancel, true);
    setFlag(New, false);
}

void RecordEditorToolbar::SetClosedFlags()
{
    setFlag(Save, false);
    setFlag(Cancel, false);
    setFlag(New, true);
}

void RecordEditorToolbar::LoadOpeningPictures(bool findBarred, bool saveUsable)
{
    const QString off = saveUsable ? QString() : QStringLiteral("0");
    LoadPicture(Find, findBarred ? QStringLiteral("Search0.gif") : QStringLiteral("1Search.gif"));
    LoadPicture(New, QStringLiteral("New.gif"));
    LoadPicture(Edit, QStringLiteral("Edit.gif"));
    LoadPicture(Save, QStringLiteral("Save") + off + QStringLiteral(".gif"));
    LoadPicture(Fourth, Prefix + QStringLiteral("activate0.gif"));
    LoadPicture(Cancel, QStringLiteral("Cancel") + off + QStringLiteral(".gif"));
}

void RecordEditorToolbar::LoadPicture(int index, const QString &fileName)
{
    QLabel *button = ImaMenu(index);
    m_pictures.at(std::size_t(index)) = fileName;
    QString caption = QString::fromLatin1(kCaptions[index]);
    if (index == Fourth)
        caption = !FourthCaption.isEmpty()
                      ? FourthCaption
                      : (Prefix.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
    // The keyboard and a screen reader know the button by what it does, and pass it by while it
    // may not be used.
    button->setAccessibleName(caption);
    SetKeyboardButtonUsable(button, usable(index));
    const QString folder = JoinPath(JoinPath(ProgramFolder(), QStringLiteral("Skins")), gstrSkin);
    QPixmap picture;
    if (!gstrSkin.isEmpty() && picture.load(ResolveFileName(folder, fileName))) {
        button->setPixmap(picture);
        return;
    }
    // Without its picture the button shows what it does, greyed while it may not be used.
    button->setPixmap(QPixmap());
    button->setText(caption);
    const bool disabled = fileName.endsWith(QLatin1String("0.gif"), Qt::CaseInsensitive);
    const bool highlighted = fileName.startsWith(QLatin1Char('1'));
    button->setStyleSheet(QStringLiteral("QLabel { border: 1px solid gray; color: %1; %2 }")
                              .arg(disabled ? QStringLiteral("gray") : QStringLiteral("black"),
                                   highlighted ? QStringLiteral("font-weight: bold;") : QString()));
}

bool RecordEditorToolbar::usable(int button) const
{
    return Flag(button);
}

void RecordEditorToolbar::run(int button)
{
    if (button == Find && m_actions[Cancel])
        m_actions[Cancel]();
    if (const auto &action = m_actions.at(std::size_t(button)))
        action();
    if (button == Fourth && m_afterFourth)
        m_afterFourth();
}

void RecordEditorToolbar::Pointer(int MouseButton, double X, double Y)
{
    if (Y < 90 || Y > 570 || X > 8568)
        return;
    int button = -1;
    if (X > 7290)
        button = Cancel;
    else if (X > 6015)
        button = Fourth;
    else if (X > 4735)
        button = Save;
    else if (X > 3460)
        button = Edit;
    else if (X > 2180)
        button = New;
    else if (X > 920)
        button = Find;
    if (button < 0)
        return;
    if (button == Find && !usable(Find))
        return;
    Highlight(button);
    if (MouseButton > 0 && usable(button))
        run(button);
}

void RecordEditorToolbar::Highlight(int button)
{
    const bool differed = m_hoverIndex != button;
    setHoverIndex(button);
    if (differed && usable(button))
        LoadPicture(button, QStringLiteral("1") + PictureBase(button) + QStringLiteral(".gif"));
}

void RecordEditorToolbar::Press(int button)
{
    if (!usable(button))
        return;
    Highlight(button);
    run(button);
}

void RecordEditorToolbar::imaTB_MouseMove(int MouseButton, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Pointer(MouseButton, X, Y);
}

void RecordEditorToolbar::ImaMenu_MouseDown(int Index, int MouseButton, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Pointer(MouseButton, X + TwipsLeft(ImaMenu(Index)), Y + TwipsTop(ImaMenu(Index)));
}

void RecordEditorToolbar::ImaMenu_MouseMove(int Index, int MouseButton, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Pointer(MouseButton, X + TwipsLeft(ImaMenu(Index)), Y + TwipsTop(ImaMenu(Index)));
}

bool RecordEditorToolbar::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool move = event->type() == QEvent::MouseMove;
    if (!press && !move)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const double x = mouse->position().x() * TwipsPerPixel;
    const double y = mouse->position().y() * TwipsPerPixel;
    const int shift = vbShift(mouse->modifiers());
    if (watched == imaTB) {
        if (move)
            imaTB_MouseMove(vbButtons(mouse->buttons()), shift, x, y);
        return true;
    }
    for (int i = 0; i < ButtonCount; ++i) {
        if (watched != ImaMenu(i))
            continue;
        if (press)
            ImaMenu_MouseDown(i, vbButtons(mouse->button()), shift, x, y);
        else
            ImaMenu_MouseMove(i, vbButtons(mouse->buttons()), shift, x, y);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
