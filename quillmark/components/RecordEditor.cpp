#include "quillmark/components/RecordEditor.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using TB = RecordEditorToolbar;

} // namespace

RecordEditor::RecordEditor(const Setup &setup)
    : m_saveFailed(setup.saveFailed), m_recordID(setup.recordID), m_addingForCaller(setup.addingForCaller)
{
    setObjectName(setup.name);
    setCaption(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    Toolbar = new RecordEditorToolbar(*this, setup.fourthLeft);
    Toolbar->setAction(TB::Find, [this] { FindRecord(); });
    Toolbar->setAction(TB::New, [this] { NewRecord(); });
    Toolbar->setAction(TB::Edit, [this] { EditRecord(); });
    Toolbar->setAction(TB::Save, [this] { SaveRecord(); });
    Toolbar->setAction(TB::Fourth, [this] { ToggleActive(); });
    Toolbar->setAction(TB::Cancel, [this] { CancelEdit(); });
    Toolbar->setFindUsable([this] { return !AddingForCaller(); });
    ImaCalBg = PlaceControl(new QLabel(this), QStringLiteral("ImaCalBg"), 0, 930, 105, setup.backgroundHeight);
    ImaCalBg->setScaledContents(true);
    ImaCalBg->setProperty("IsImage", true);

    m_selectedCaption = PlaceControl(new QLabel(setup.selectedCaption, this), setup.selectedName, 240, 1095, 1800, 300);
    m_selectedCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_heading = PlaceControl(new QLineEdit(this), setup.headingName, 2160, 1020, 4560, 420);
    MakeRecordHeading(*m_heading);
    lblStatus = PlaceControl(new QLabel(this), QStringLiteral("lblStatus"), 6900, 1095, 1800, 300);
    lblStatus->setAlignment(Qt::AlignCenter);
    QFont statusFont = lblStatus->font();
    statusFont.setBold(true);
    lblStatus->setFont(statusFont);
}

void RecordEditor::ResetMenu()
{
    Toolbar->ResetMenu();
}

void RecordEditor::ShowStatus(bool active)
{
    ShowRecordStatus(*lblStatus, Toolbar->Prefix, active);
}

void RecordEditor::ShowRecordRead(const QString &heading, const QVariant &active)
{
    m_heading->setText(heading);
    ShowStatus(!active.isNull() && CBool(active));
    Toolbar->setFlag(TB::New, true);
    Toolbar->setFlag(TB::Edit, true);
    Toolbar->setFlag(TB::Fourth, true);
}

void RecordEditor::Form_Activate()
{
    if (gblnWebLinkBusy)
        return;
    CancelEdit();
    if (RecordID() <= 0) {
        Toolbar->setFlag(TB::Fourth, false);
        Toolbar->setFlag(TB::New, true);
        if (AddingForCaller())
            NewRecord();
        else
            EnableFields(false);
        return;
    }
    Toolbar->SetBrowseFlags();
    ShowRecord();
    EnableFields(false);
}

void RecordEditor::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    *m_recordID = 0;
}

void RecordEditor::FindRecord()
{
    *m_recordID = 0;
    tryStep([&] { SearchRecords(); });
    if (RecordID() > 0)
        tryStep([&] { ShowRecord(); });
}

void RecordEditor::NewRecord()
{
    if (!MayEditRecords())
        return;
    ClearFields();
    EnableFields(true);
    Toolbar->setFlag(TB::Edit, false);
    Toolbar->setFlag(TB::Save, true);
    Toolbar->setFlag(TB::Cancel, true);
    // A new record has no status yet: the fourth button is disabled, whatever the prefix.
    Toolbar->setFlagOnly(TB::Fourth, false);
    Toolbar->LoadPicture(TB::Fourth, QStringLiteral("Activate0.gif"));
    NewRecordStarted();
}

void RecordEditor::EditRecord()
{
    if (!MayEditRecords())
        return;
    EnableFields(true);
    Toolbar->SetEditFlags();
    EditStarted();
}

void RecordEditor::SaveRecord()
{
    if (!MayEditRecords() || !ReadyToSave())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (!ValidateFields())
        return;
    const bool adding = Toolbar->IsAddingNew();
    const QVariantMap columns = CollectFields(adding);
    if (adding) {
        const std::optional<int> id = InsertRecord(*cn, columns);
        cn->Close();
        if (!id) {
            MsgBox(m_saveFailed, vbExclamation);
            return;
        }
        if (!RecordAdded(*id))
            return;
    } else {
        const bool saved = UpdateRecord(*cn, columns);
        cn->Close();
        if (!saved) {
            MsgBox(m_saveFailed, vbExclamation);
            return;
        }
        if (!RecordUpdated())
            return;
    }
    Toolbar->SetBrowseFlags();
    EnableFields(false);
    RecordSaved();
}

bool RecordEditor::RecordAdded(int id)
{
    *m_recordID = id;
    ShowRecord();
    return true;
}

void RecordEditor::ToggleActive()
{
    if (!MayEditRecords())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    ToggleRecordActive(*cn);
}

void RecordEditor::CancelEdit()
{
    const bool read = tryStep([&] {
        if (Toolbar->Flag(TB::New)) {
            ClearFields();
            Toolbar->setFlag(TB::Edit, false);
        } else if (RecordID() > 0) {
            ShowRecord();
            Toolbar->setFlag(TB::Edit, true);
        } else {
            CancelWithoutRecord();
        }
    });
    if (!read) {
        ClearFields();
        Toolbar->setFlag(TB::Edit, false);
    }
    EnableFields(false);
    Toolbar->SetClosedFlags();
    EditEnded();
}
