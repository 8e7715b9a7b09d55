#include "quillmark/components/RecordFields.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/people/windows/frmOrder.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Resources.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/people/windows/ResourceReload.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

frmOrder::frmOrder()
{
    setObjectName(QStringLiteral("frmOrder"));
    setCaption(QStringLiteral("Resource Order"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    fraOrder = PlaceControl(new QGroupBox(QStringLiteral("Order Resources"), this), QStringLiteral("fraOrder"), 120, 60,
                            3960, 3660);
    List1 = PlaceControl(new QListWidget(fraOrder), QStringLiteral("List1"), 120, 300, 555, 3195);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setFocusPolicy(Qt::NoFocus);
    lst = PlaceControl(new QListWidget(fraOrder), QStringLiteral("lst"), 720, 300, 3120, 3195);
    lst->installEventFilter(this);
    connect(lst->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { lst_Scroll(); });
    const char *captions[] = {"Up", "Down"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmd.add(i, b);
        setTwipsGeometry(b, 4200, 180 + i * 1800, 1095, 1680);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 2760, 3840,
                             1215, 420);
    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 4080, 3840, 1215, 420);
    setCancelButton(cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(5430);
    setHeight(4410);
}

void frmOrder::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto resources = Resources::InDisplayOrder(*cn);
    cn->Close();
    int i = 0;
    for (const Resources::Named &r : resources.value_or(QList<Resources::Named>())) {
        lst->addItem(r.DisplayName);
        m_ids << r.ID;
        List1->addItem(QString::number(++i));
    }
}

void frmOrder::cmd_Click(int Index)
{
    const int selected = lst->currentRow();
    if (selected < 0 || !lst->currentItem()->isSelected()) {
        MsgBox(QStringLiteral("Please select a resource to move up or down the order."), vbInformation);
        return;
    }
    const int target = selected + (Index == 0 ? -1 : 1);
    if (target < 0 || target >= lst->count())
        return;
    const QString name = lst->item(selected)->text();
    lst->item(selected)->setText(lst->item(target)->text());
    lst->item(target)->setText(name);
    m_ids.swapItemsAt(selected, target);
    lst->setCurrentRow(target);
}

void frmOrder::cmdOK_Click()
{
    // The order is a change to the resources: a view-only user may look at it, not store it.
    if (!MayEditRecords())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const bool saved = Resources::SetDisplayOrder(*cn, m_ids);
    cn->Close();
    if (!saved) {
        MsgBox(QStringLiteral("The order could not be saved. Please try again."), vbExclamation);
        return;
    }
    ReloadScheduleResources();
    Unload();
}

void frmOrder::cmdCancel_Click()
{
    Unload();
}

void frmOrder::lst_Scroll()
{
    List1->verticalScrollBar()->setValue(lst->verticalScrollBar()->value());
}

bool frmOrder::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+I types the character 9 into the list: it moves the selected resource up.
    if (watched == lst && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_I && (key->modifiers() & Qt::ControlModifier)) {
            cmd_Click(0);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
