#pragma once

#include <QList>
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
};
