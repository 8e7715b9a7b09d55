#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Regional Settings": where the user changes the regional values the programs read (time format,
// AM and PM symbols, decimal and digit grouping symbols, short date format) over those of the
// locale. The boxes open with the values in effect; OK checks and stores them for the user
// (UserRegionalValues) and closes, Cancel closes without storing. A value equal to the locale's
// own is not stored, so it follows the locale again.
class RegionalSettingsWindow : public Form
{
    Q_OBJECT

public:
    explicit RegionalSettingsWindow(QWidget *parent = nullptr);

    QLineEdit *txtDecimalSymbol;
    QLineEdit *txtGroupingSymbol;
    QLabel *lblGroupingSymbolName; // "(narrow no-break space)" for a symbol that shows as nothing
    QLineEdit *txtTimeFormat;
    QLineEdit *txtAMSymbol;
    QLineEdit *txtPMSymbol;
    QLineEdit *txtShortDate;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // True once OK stored the values.
    bool Saved() const { return m_saved; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void DecimalSymbol_Edited(const QString &text);
    // The message of the first value that cannot serve; empty when all can.
    QString Problem() const;

    QString m_lastDecimal;
    bool m_saved = false;
};
