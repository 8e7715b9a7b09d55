#pragma once

#include "quillmark/core/ProgramDb.h"
#include "quillmark/marketing/LetterKeyWords.h"

#include <QList>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class frmMarketing;

// What every sending output of the marketing window reads from it: which rows are ticked, whose
// record fills a row's letter and which appointment fills its appointment key words. The run's
// recipients and their kind are copied when it is made (before the first send), so that nothing
// the user does in the window while the run lets them in between two recipients adds a recipient
// or changes one: only a row unticked in the list the run began with is passed over.
class MarketingOutput
{
public:
    explicit MarketingOutput(const frmMarketing &window);
    ~MarketingOutput();
    MarketingOutput(const MarketingOutput &) = delete;
    MarketingOutput &operator=(const MarketingOutput &) = delete;

    // A resource audience ("All Resources", "All Resource Appointments from"): the rows are
    // resources, and the appointment key words stay in the letter as typed.
    bool ResourceAudience() const { return m_resources; }
    // The rows, over every entry of `marks`, ticked in the recipient list and in `marks` (the
    // e-mail or the mobile list): the count the confirming question names.
    int CountMarked(const QListWidget &marks) const;

    // Visits the recipients in row order with their records: the rows ticked in the recipient
    // list, with an id above 0, when the run was made. A row unticked since then, while the list
    // is still the one the run began with, and a row whose record has gone since the audience was
    // chosen are passed over. The visit returns false to stop the walk.
    void ForEachRecipient(Connection &cn, const std::function<bool(int row, const LetterRecord &record)> &visit) const;
    // Whether the row was unticked since the run began, in the list it began with (a list rebuilt
    // since then, for another audience, unticks none of the run's rows). A visit that lets the
    // user in asks again afterwards.
    bool UntickedSinceStart(int row) const;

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
    struct Recipient
    {
        int Row = 0;
        int ID = 0;
        int SharedAppID = 0; // the appointment that fills the appointment key words; 0 for none
    };
    const frmMarketing &m_window;
    bool m_resources = false;
    QList<Recipient> m_recipients;
    // Set once the recipient list loses or reorders rows: it is no longer the run's list.
    std::shared_ptr<bool> m_listReplaced = std::make_shared<bool>(false);
    QList<QMetaObject::Connection> m_watches;
};
