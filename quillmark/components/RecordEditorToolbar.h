#pragma once

#include "platform/forms/ControlArray.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QWidget;

// The six-button toolbar of the record windows (resource and customer editors, user accounts):
// the header picture imaTB with the buttons ImaMenu(0) to ImaMenu(5) on it, Find, New, Edit, Save,
// the fourth button ((De)activate, or Delete) and Cancel. The window owns it and gives it the
// actions; the toolbar keeps the buttons' flags, the activation prefix and the hover index, paints
// the pictures of the current skin and turns the mouse and the keyboard into button presses.
//
// A button's pictures are files of Skins/<gstrSkin>/ in the program folder, found without regard
// to case: <name>.gif (usable), <name>0.gif (flag off) and 1<name>.gif (highlighted). When a
// picture cannot be loaded the button shows its caption instead and goes on working.
class RecordEditorToolbar : public QObject
{
    Q_OBJECT

public:
    enum Button { Find = 0, New = 1, Edit = 2, Save = 3, Fourth = 4, Cancel = 5 };
    static constexpr int ButtonCount = 6;

    // Builds the controls on owner. fourthLeft is the left of ImaMenu(4) (6020, the customer
    // editor 6010).
    explicit RecordEditorToolbar(QWidget &owner, int fourthLeft = 6020);

    QLabel *imaTB = nullptr;
    ControlArray<QLabel> ImaMenu{QStringLiteral("ImaMenu")};

    // The actions, by button. Find runs the Cancel action first, then its own.
    void setAction(int button, std::function<void()> action);
    // Whether Find may be used at all (the customer editor adding for the appointment editor
    // says no); always yes unless set.
    void setFindUsable(std::function<bool()> usable) { m_findUsable = std::move(usable); }
    // Run after the fourth button's action has returned (the resource editor processes the
    // pending window events once).
    void setAfterFourth(std::function<void()> after) { m_afterFourth = std::move(after); }

    // The flag of a button (Find: whether it may be used).
    bool Flag(int button) const;
    // Sets a flag and loads the button's normal picture when on, its disabled one when off.
    void setFlag(int button, bool on);
    // Sets a flag and leaves the picture alone.
    void setFlagOnly(int button, bool on);
    // "De" while the shown record is active (the fourth button offers deactivation), "".
    QString Prefix;
    // What the fourth button says when its picture is missing ("Delete"); by the prefix when empty.
    QString FourthCaption;
    // New and Save both on: a new record is being added and is not yet saved.
    bool IsAddingNew() const { return m_flags[New] && m_flags[Save]; }

    int HoverIndex() const { return m_hoverIndex; }
    // A different index repaints all six pictures first (which removes the highlight).
    void setHoverIndex(int index);

    // The base name of a button's pictures ("Search", "New", ..., Prefix + "activate", "Cancel").
    QString PictureBase(int button) const;
    // Repaints all six pictures from the flags; no picture is highlighted afterwards.
    void ResetMenu();
    // The flags (with their pictures) of the record windows' states: an item shown and not being
    // changed (New, Edit on; Save, Cancel off), an item being edited (Save, Cancel on; New off),
    // and nothing being changed any more (Save, Cancel off; New on; Edit as it is).
    void SetBrowseFlags();
    void SetEditFlags();
    void SetClosedFlags();
    // The pictures a record window opens with: Find highlighted (disabled while findBarred), New and
    // Edit usable, Save and Cancel usable or disabled as saveUsable says, the fourth disabled.
    void LoadOpeningPictures(bool findBarred, bool saveUsable);
    // Loads a picture file of the current skin into button index.
    void LoadPicture(int index, const QString &fileName);
    // The file name last loaded into a button, as asked for ("Activate0.gif").
    QString PictureName(int index) const { return m_pictures.at(std::size_t(index)); }

    // The pointer procedure: a mouse event at (X, Y) in the header's twips; MouseButton is the mouse
    // button pressed or the buttons held (1 left, 2 right, 4 middle), 0 for a plain move.
    void Pointer(int MouseButton, double X, double Y);
    // Presses a button as a click on it does, when it may be used: what Space or Enter does on
    // the button that has the focus (the buttons take it with Tab, in their order).
    void Press(int button);
    // The header's and the buttons' mouse events; a button's point is its own, in twips.
    void imaTB_MouseMove(int MouseButton, int Shift, double X, double Y);
    void ImaMenu_MouseDown(int Index, int MouseButton, int Shift, double X, double Y);
    void ImaMenu_MouseMove(int Index, int MouseButton, int Shift, double X, double Y);

    // The buttons' lefts in twips.
    int ButtonLeft(int index) const { return m_lefts.at(std::size_t(index)); }
    static constexpr int ButtonTop = 90;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool usable(int button) const;
    void Highlight(int button);
    void run(int button);

    std::array<bool, ButtonCount> m_flags{};
    std::array<std::function<void()>, ButtonCount> m_actions;
    std::array<QString, ButtonCount> m_pictures;
    std::array<int, ButtonCount> m_lefts{};
    std::function<bool()> m_findUsable;
    std::function<void()> m_afterFourth;
    int m_hoverIndex = 0;
};
