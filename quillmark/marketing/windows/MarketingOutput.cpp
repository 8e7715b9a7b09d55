#include "quillmark/marketing/windows/MarketingOutput.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/MarketingLetters.h"
#include "quillmark/marketing/windows/frmMarketing.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"

#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>

MarketingOutput::MarketingOutput(const frmMarketing &window)
    : m_window(window), m_resources(window.Opt(2)->isChecked() || window.Opt(8)->isChecked())
{}

int MarketingOutput::RowCount() const
{
    return int(m_window.lngRecipientIDs.size());
}

int MarketingOutput::Id(int row) const
{
    return m_window.lngRecipientIDs.value(row);
}

bool MarketingOutput::Selected(int row) const
{
    const QListWidgetItem *item = m_window.lstTo->item(row);
    return item && item->checkState() == Qt::Checked && Id(row) > 0;
}

int MarketingOutput::CountMarked(const QListWidget &marks) const
{
    int n = 0;
    for (int i = 0; i < marks.count(); ++i) {
        const QListWidgetItem *to = m_window.lstTo->item(i);
        if (to && to->checkState() == Qt::Checked && marks.item(i)->checkState() == Qt::Checked)
            ++n;
    }
    return n;
}

std::optional<LetterRecord> MarketingOutput::Record(Connection &cn, int row) const
{
    return MarketingLetters::Recipient(cn, Id(row), m_resources);
}

void MarketingOutput::ForEachRecipient(Connection &cn,
                                       const std::function<bool(int row, const LetterRecord &record)> &visit) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (!Selected(i))
            continue;
        const auto record = Record(cn, i);
        if (record && !visit(i, *record))
            return;
    }
}

ProgramDb MarketingOutput::ConnectForAudience() const
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return {};
    if (m_window.lstTo->count() == 0) {
        MsgBox(QStringLiteral("No audience selected."), vbInformation);
        return {};
    }
    return cn;
}

QString MarketingOutput::Fill(Connection &cn, const QString &letter, int row, const LetterRecord &record,
                              LetterOutput output) const
{
    QString text = ReplaceKeyWords(letter, record, output);
    if (m_resources)
        return text;
    const int customer = MarketingLetters::Field(record, QStringLiteral("ID")).toInt();
    const int sharedApp = m_window.Opt(0)->isChecked() ? m_window.lngSharedAppIDs.value(row) : 0;
    return m_window.AppointmentKeyWords(cn, text, customer, sharedApp, output);
}

QString MarketingOutput::NameOf(const LetterRecord &record)
{
    return TextOf(record, QStringLiteral("FirstName")) + ' ' + TextOf(record, QStringLiteral("LastName"));
}

QString MarketingOutput::TextOf(const LetterRecord &record, const QString &column)
{
    return FieldToText(MarketingLetters::Field(record, column));
}
