#pragma once

#include "quillmark/core/ProgramDb.h"
#include "quillmark/marketing/LetterKeyWords.h"

#include <functional>
#include <optional>

class QListWidget;
class frmMarketing;

// What every sending output of the marketing window reads from it: which rows are ticked, whose
// record fills a row's letter and which appointment fills its appointment key words.
class MarketingOutput
{
public:
    explicit MarketingOutput(const frmMarketing &window);

    // A resource audience ("All Resources", "All Resource Appointments from"): the rows are
    // resources, and the appointment key words stay in the letter as typed.
    bool ResourceAudience() const { return m_resources; }
    // The rows to walk (the entries of lngRecipientIDs).
    int RowCount() const;
    int Id(int row) const;
    // Ticked in the recipient list with an id above 0.
    bool Selected(int row) const;
    // The rows, over every entry of `marks`, ticked in the recipient list and in `marks` (the
    // e-mail or the mobile list): the count the confirming question names.
    int CountMarked(const QListWidget &marks) const;

    // The row's customer or resource; nullopt when it is gone.
    std::optional<LetterRecord> Record(Connection &cn, int row) const;
    // Visits the selected rows in order with their records; a row whose record has gone since the
    // audience was chosen is passed over. The visit returns false to stop the walk.
    void ForEachRecipient(Connection &cn, const std::function<bool(int row, const LetterRecord &record)> &visit) const;

    // Opens the database for an output; with no rows listed, says "No audience selected." and
    // gives nothing (as it does without a connection, whose failure the open has shown).
    ProgramDb ConnectForAudience() const;
    // The letter filled for the row: the recipient key words from its record, then the
    // appointment key words of its audience.
    QString Fill(Connection &cn, const QString &letter, int row, const LetterRecord &record, LetterOutput output) const;

    // The recipient's name as the closing messages list it: first name, a blank, last name.
    static QString NameOf(const LetterRecord &record);
    static QString TextOf(const LetterRecord &record, const QString &column);

private:
    const frmMarketing &m_window;
    bool m_resources = false;
};
