// The marketing window's mail merge: one letter per ticked recipient, joined into MailMerge.rtf
// in the program folder and opened with the desktop's word processor.
#include "quillmark/marketing/windows/frmMarketing.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/marketing/MailMerge.h"
#include "quillmark/marketing/windows/MarketingOutput.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "platform/office/DocumentOpener.h"

#include <QListWidget>

namespace {

// The letters of the ticked rows whose record exists, filled as rich text, in row order.
QStringList FilledLetters(frmMarketing &w, Connection &cn)
{
    const MarketingOutput rows(w);
    const QString letter = w.txt->TextRTF();
    QStringList letters;
    rows.ForEachRecipient(cn, [&](int row, const LetterRecord &record) {
        DoEvents();
        if (rows.UntickedSinceStart(row))
            return true; // the user unticked the row meanwhile
        letters << rows.Fill(cn, letter, row, record, LetterOutput::Rtf);
        return true;
    });
    return letters;
}

} // namespace

void frmMarketing::cmdWrd_Click()
{
    if (lstTo->count() == 0) {
        MsgBox(QStringLiteral("No audience selected."), vbInformation);
        return;
    }
    MailMergeToWord();
}

void frmMarketing::MailMergeToWord()
{
    ProgramDb cn = MarketingOutput(*this).ConnectForAudience();
    if (!cn)
        return;
    const QStringList letters = FilledLetters(*this, *cn);
    cn->Close();
    DoEvents();
    // Page breaks go only between the letters written, so the document ends on its last letter.
    QString document = MailMerge::Document(letters);
    const QString path = JoinPath(ProgramFolder(), QStringLiteral("MailMerge.rtf"));
    clsFile().WriteTextFile(document, path, false);
    if (!DocumentOpener::OpenDocument(path))
        MsgBox(QStringLiteral("You need Microsoft Word installed.Ln:500"), vbInformation);
}

QString frmMarketing::GetMailMerge()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return {};
    const QString text = MailMerge::MergedText(FilledLetters(*this, *cn));
    cn->Close();
    return text;
}
