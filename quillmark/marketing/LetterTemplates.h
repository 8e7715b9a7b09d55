#pragma once

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The letter templates of tblLetters. Callers hand over and get back the letter as the editor's
// RTF: Content is stored encoded (EncodeLetterContent, LetterKeyWords.h) and decoded when read.
// Every write sets Subject equal to Title; a deleted template's row stays, marked IsDeleted, and
// is never listed. Values are bound.
class LetterTemplates
{
public:
    struct Entry
    {
        int ID = 0;
        QString Title;
    };
    // The templates not deleted, in the order the table returns them; nullopt when unreadable.
    static std::optional<QList<Entry>> Listed(Connection &cn);
    // The letter of a template, decoded; nullopt when there is no such row or it holds no letter.
    static std::optional<QString> Letter(Connection &cn, int id);
    // Adds a template; its ID, or nullopt when the write failed.
    static std::optional<qint64> Add(Connection &cn, const QString &title, const QString &rtf);
    // Writes a template's title and letter; false when the write failed or no such row exists.
    static bool Update(Connection &cn, int id, const QString &title, const QString &rtf);
    // Marks a template deleted; false when the write failed or no such row exists.
    static bool MarkDeleted(Connection &cn, int id);
};
