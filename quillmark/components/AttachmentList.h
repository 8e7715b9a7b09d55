#pragma once

#include <QString>

class QListWidget;

// The attachment list text of a list box's entries, as the attachment windows store it: the
// entries in order joined by "**_**"; "" for no entry.
QString AttachmentListText(const QListWidget &lstAttach);
