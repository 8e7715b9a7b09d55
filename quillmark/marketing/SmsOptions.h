#pragma once

#include <QString>
#include <QStringList>

// The rules of the SMS options a dispatch is sent with: the dial-code list, the international
// prefix, the question that confirms the choices, the stored prefix, the automatic reply checks
// and the gateway's broadcast notice.
namespace SmsOptions {

// The non-empty lines of areacodes.txt in the program folder (AreaCodeEntriesIn its text); empty
// when the file cannot be read.
QStringList AreaCodeEntries();
// The non-empty lines of an areacodes.txt text, as they stand and in file order (lines end with
// CR LF; a lone LF ends one too).
QStringList AreaCodeEntriesIn(const QString &text);
// The prefix part of a list text: from its first "+" to its end; a text without "+" is all
// prefix ("61" typed into the list).
QString PrefixOf(const QString &listText);
// The digits of a prefix as typed: every "+", blank and "-" removed, then trimmed.
QString CleanPrefix(const QString &prefix);
// The default prefix's digits, used when the user leaves the prefix empty.
inline const QString DefaultPrefix = QStringLiteral("61");

// The Yes/No question that confirms the confirmation and delivery-report choices.
QString ChoiceQuestion(bool appConfirmation, bool deliveryReports);

// The last prefix confirmed ("areacode", with its "+"; "" when none) and the list index that was
// current then ("areacodeDDL"; 13 when none, -1 for no selection).
QString StoredPrefix();
int StoredListIndex();
// Stores both; failures are not reported.
void StorePrefix(const QString &prefix, int listIndex);

// The reply-polling counters of the main window's minute timer: StopPolling sets all three to 0;
// StartPolling checks every `minutes` minutes, `polls` times.
void StopPolling();
void StartPolling(short minutes, short polls);

// The number in a minutes or times box: a whole number from 1 to 32767, else `fallback`.
short CountIn(const QString &text, short fallback);

// Fetches the gateway's broadcast notice into message.htm in the program folder: connects a new
// gateway object (clsSms::ConnectSMS), deletes an old message.htm and downloads the current
// notice. False when no connection was made (a refusal has shown its message).
bool FetchBroadcastNotice();
// message.htm in the program folder.
QString NoticePath();

} // namespace SmsOptions
