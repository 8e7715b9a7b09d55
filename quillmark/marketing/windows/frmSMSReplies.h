#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class RichTextBox;

// "SMS Tracking": one grid row per SMS message of the dispatches, with its delivery status, the
// reply, the person it went to, the template's text, the batch's send time and whether the
// gateway took it. Filters by batch or by send date and by name; highlights appointment
// confirmations and their answers; fetches new replies on request.
class frmSMSReplies : public PredeclaredForm<frmSMSReplies>
{
    Q_OBJECT

public:
    frmSMSReplies();

    // Grid colours.
    static constexpr std::uint32_t Yellow = 0x00FFFF;   // a confirmation the gateway took
    static constexpr std::uint32_t LightTan = 0xB6DFF8; // a confirmation it refused
    static constexpr std::uint32_t Magenta = 0xFF00FF;  // answered with "N"
    static constexpr std::uint32_t Green = 0x00FF00;    // answered otherwise

    QComboBox *cmbBatch;
    QLineEdit *txtFirstName;
    QLineEdit *txtSurname;
    ControlArray<QDateEdit> DT{QStringLiteral("DT")}; // 0 From, 1 To
    QCheckBox *chkHighlight;
    QPushButton *cmdSearch; // the default button
    QPushButton *cmdReset;
    QPushButton *cmdCheckReplies;
    QPushButton *cmdBuySmsCredits;
    QPushButton *cmdSMSSettings;
    QPushButton *cmdSMSBilling;
    QPushButton *cmdOK;
    FlexGrid *Grid;

    void cmbBatch_Click();
    void cmdSearch_Click();
    void cmdReset_Click();
    void cmdCheckReplies_Click();
    void cmdSMSSettings_Click();
    void cmdSMSBilling_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    QString PlainTextOf(const QString &storedContent);
    RichTextBox *m_converter; // turns a template's rich text into the grid's plain text
};
