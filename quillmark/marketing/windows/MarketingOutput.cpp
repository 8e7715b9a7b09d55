#include "quillmark/marketing/windows/MarketingOutput.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/MarketingLetters.h"
#include "quillmark/marketing/windows/frmMarketing.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"

#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <utility>

MarketingOutput::MarketingOutput(const frmMarketing &window)
    : m_window(window), m_resources(window.Opt(2)->isChecked() || window.Opt(8)->isChecked())
{
    // Only the appointment audience of customers fills the appointment key words from its rows.
    const bool withAppointments = !m_resources && window.Opt(0)->isChecked();
    const QListWidget &list = *window.lstTo;
    for (int row = 0; row < window.lngRecipientIDs.size(); ++row) {
        const QListWidgetItem *item = list.item(row);
        const int id = window.lngRecipientIDs.at(row);
        if (item && item->checkState() == Qt::Checked && id > 0)
            m_recipients << Recipient{row, id, withAppointments ? window.lngSharedAppIDs.value(row) : 0};
    }
    const QAbstractItemModel *model = list.model();
    const auto replaced = [flag = m_listReplaced] { *flag = true; };
    m_watches << QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, replaced)
              << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, replaced)
              << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, replaced)
              << QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, replaced);
}

MarketingOutput::~MarketingOutput()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        QObject::disconnect(watch);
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

bool MarketingOutput::UntickedSinceStart(int row) const
{
    if (*m_listReplaced)
        return false;
    const QListWidgetItem *item = m_window.lstTo->item(row);
    return item && item->checkState() != Qt::Checked;
}

void MarketingOutput::ForEachRecipient(Connection &cn,
                                       const std::function<bool(int row, const LetterRecord &record)> &visit) const
{
    for (const Recipient &recipient : m_recipients) {
        if (UntickedSinceStart(recipient.Row))
            continue;
        const auto record = MarketingLetters::Recipient(cn, recipient.ID, m_resources);
        if (record && !visit(recipient.Row, *record))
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
    // The recipients are in row order.
    const auto it = std::lower_bound(m_recipients.cbegin(), m_recipients.cend(), row,
                                     [](const Recipient &r, int wanted) { return r.Row < wanted; });
    const int sharedApp = it != m_recipients.cend() && it->Row == row ? it->SharedAppID : 0;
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
