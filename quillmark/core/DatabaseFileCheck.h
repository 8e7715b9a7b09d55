#pragma once

#include <QString>

class Connection;

// Telling a usable database file from one the program cannot work with: a file that is not a
// database or is damaged, and a sound database that is not one of the program's (an empty
// database, another program's file). Both get a message that names the file and says how to put
// a backup in its place; the program never writes to such a file.

// True when the open connection's file holds the program's settings table and the core tables
// that every version of the template has; the upgrade steps add everything else.
bool IsQuillmarkDatabase(Connection &connection);

// "The database file ... is damaged or is not a database ..." with how to restore a backup.
QString DamagedDatabaseMessage(const QString &path);
// "The file ... is a database, but not a Quillmark database ..." with how to restore a backup.
QString ForeignDatabaseMessage(const QString &path);

// "Please contact Quillmark (<web site> or <forum>) to update your database.": what a database
// of an older version than the program reads gets. The two addresses are the per-user settings
// MakerWebSite and MakerForum of the program, so a reseller can change them.
QString DatabaseUpdateMessage();
