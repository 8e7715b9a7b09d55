#pragma once

#include <QString>

// A room record of the resource list.
class ClsResourceRoom
{
public:
    QString RoomName;
    QString RoomNum;  // room number
    QString RoomLvl;  // level

    // "Studio L:2, 14"; the level and the number only when they are given.
    QString FullRoomName() const
    {
        QString name = RoomName;
        if (!RoomLvl.isEmpty())
            name += QStringLiteral(" L:") + RoomLvl;
        if (!RoomNum.isEmpty())
            name += QStringLiteral(", ") + RoomNum;
        return name;
    }
};
