#pragma once

#include <functional>
#include <memory>

namespace Paxtel {
class SMS2;
}

// Opening an SMS gateway object: every SMS operation of the program makes a fresh SMS2 (through
// NewSMS), hands it to ConnectSMS and releases it when done. After ConnectSMS a non-empty
// SMS2::Username() means connected.
class clsSms
{
public:
    // Configures the object from sms.txt and the stored password and logs it on. The gateway's
    // acceptance leaves it configured and logged on (true). A refusal releases it (iSMS becomes
    // empty) after showing the gateway's message (true). Settings that cannot be read leave it
    // untouched and not logged on, with nothing shown (false). An empty iSMS gives false.
    bool ConnectSMS(std::unique_ptr<Paxtel::SMS2> &iSMS);

    // A new gateway object; empty when none can be made.
    static std::unique_ptr<Paxtel::SMS2> NewSMS();

    // Tests make the objects themselves (an empty function puts the plain maker back).
    using Maker = std::function<std::unique_ptr<Paxtel::SMS2>()>;
    static void SetMaker(Maker maker);
};
