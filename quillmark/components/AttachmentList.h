#pragma once

#include <QString>

class QListWidget;

// The attachment list text of a list box's entries, as the attachment windows store it: the
// entries in order joined by "**_**"; "" for no entry.
QString AttachmentListText(const QListWidget &lstAttach);

class QPushButton;
class QWidget;

// The attachment frame of a record editor: a list of file paths and web links with the buttons
// Attach WebLink, Attach File and Delete. An entry with a backslash, or one that begins with "/",
// is a file: opening it opens its folder's window; any other entry is a web link that the desktop
// opens with its handler for the scheme. The list is changed only in memory; the editor stores
// it with the record.

// Wires the list's double click and Delete key and the three buttons to the actions below.
void WireAttachmentList(QWidget &owner, QListWidget &lstAttach, QPushButton &cmdAttachLink, QPushButton &cmdFindAttach,
                        QPushButton &cmdDeleteAttach);
// Opens an entry as above; every failure is passed over.
void OpenAttachment(const QString &entry);
// Appends the file the user picks (starting at the root folder of the program's drive).
void AttachFile(QListWidget &lstAttach);
// Appends the web link the user types, through the web-link dialog or an input box; the owner's
// activation waits meanwhile (gblnWebLinkBusy).
void AttachWebLink(QWidget *owner, QListWidget &lstAttach);
// Removes the selected entry without asking; without a selection tells the user to select one.
void DeleteAttachment(QListWidget &lstAttach);
