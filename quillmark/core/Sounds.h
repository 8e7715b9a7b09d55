#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The reminder media (tblSounds): the path of a sound or video file, or a bare file name of the
// program folder; row 1 is the blank entry. Every call takes an open connection.
class Sounds
{
public:
    struct Row
    {
        int ID = 0;
        QVariant Sound; // null or blank for the blank entry
    };
    // The media not deleted, in the engine's order; nullopt when they cannot be read.
    static std::optional<QList<Row>> Listed(Connection &cn);
    // Adds a medium with the path as given (IsDeleted takes its default); its ID, nullopt when
    // the insert failed.
    static std::optional<int> Add(Connection &cn, const QString &sound);
    // Takes the medium off the list; the row stays, so reminders that refer to it still play it.
    // False when the update failed.
    static bool Remove(Connection &cn, int id);
};
