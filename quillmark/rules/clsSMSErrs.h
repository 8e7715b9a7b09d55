#pragma once

#include <QString>

// The texts of the SMS gateway's result codes. No state: create one where it is needed.
class clsSMSErrs
{
public:
    // The text of a result code (1000 to 3002): its lines, each followed by CR LF; "" for a code
    // it does not know (0 and 9999 included). Never raises.
    QString GetErrorMessage(qint32 val);
};
