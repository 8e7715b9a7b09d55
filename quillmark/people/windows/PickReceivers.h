#pragma once

#include <QString>

#include <functional>

// Where the searches and the customer editor hand a picked or new ID: the receiving variables of
// their openers, by name ("frmClient::glngNewClientID", "frmNote::lngClientID", ...). The windows
// of this folder are reached directly; windows elsewhere (the appointment editor, the marketing
// window) register a receiver for their own variables. An ID for a receiver nobody registered is
// dropped.
void SetPickReceiver(const QString &name, std::function<void(int)> receiver);
void HandPick(const QString &name, int id);

// The receiving variable the customer search writes to for an opener: "frmMarketing" ->
// "frmMarketing::lngClientID", "frmClient" -> "frmClient::glngNewClientID", any other value
// -> "frmNote::lngClientID".
QString CustomerPickTarget(const QString &clientForm);
// The resource search: "frmEmployee" -> "frmEmployee::glngNewEmployeeID", any other value ->
// "frmNote::lngEmployeeID".
QString ResourcePickTarget(const QString &clientForm);
// The user search: always "frmPermissions::glngNewUID".
QString UserPickTarget(const QString &clientForm);
