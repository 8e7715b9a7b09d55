#pragma once

#include <QString>

#include <functional>
#include <memory>

class clsSendMail;

// What the marketing e-mails are sent with: the SMTP server and sender kept by the bulk e-mail
// dialog (per user: application "Tovani", sections "SMTPServer", "FromEmail", "FromName", key
// "0") and the program's own mail class.
namespace MarketingMail {

struct Sender
{
    QString server;
    QString fromEmail;
    QString fromName;
};
Sender SavedSender();
void SaveSender(const Sender &sender);

// A new mail object (validating the server by its address and the e-mail addresses by their
// form, ";" between list entries), handed to the preparer in force.
std::unique_ptr<clsSendMail> NewMail();

// Tests set the server port and time-outs of every new mail object here (empty: none).
void SetPreparer(std::function<void(clsSendMail &)> preparer);

} // namespace MarketingMail
