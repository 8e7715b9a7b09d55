#pragma once

#include "platform/forms/Form.h"

#include <QByteArray>
#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ScrollBar;

// "Speech Synthesis": the voice, pitch, speed and volume of the speech and a sample sentence, kept
// in TRSpeaker.ini. Every change is written to the file at once and the sample is spoken with it;
// OK keeps the changes, Cancel and the close box put the file back as it was when the window
// opened.
class frmSpeech : public PredeclaredForm<frmSpeech>
{
    Q_OBJECT

public:
    frmSpeech();

    QLabel *lbl[4];     // "Pitch", "Speed", "Volumn", "Voice"
    ScrollBar *Hscr[3]; // pitch, speed, volume (half the file's value)
    QComboBox *cmbVoice;
    QPushButton *cmdDwlVoice;
    QPlainTextEdit *txt; // the sample sentence
    QPushButton *cmdSpeak;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

    // The file's lines as loaded (or as confirmed with OK), and with the changes made since.
    QStringList SavedIniLines;
    QStringList WorkingIniLines;
    // The settings folder, with a final "/".
    QString IniFolder;
    // Set while loading fills the controls: their change handlers then do nothing.
    bool IsLoading = false;

    void Hscr_Change(int Index);
    void cmbVoice_Click();
    void txt_Change();
    void cmdSpeak_Click();
    void cmdDwlVoice_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    // Reads the file and sets the bars from it; false at the first line that is missing or does
    // not fit its bar (the rest of the controls keep their values).
    bool ReadSettings();
    void ListVoices();
    // Puts `line` in place of working line `index` and writes the working lines to the file;
    // false (nothing written) when the file had no such line.
    bool ChangeLine(int index, const QString &line);
    QString IniPath() const;

    // The file's bytes as loaded: what Cancel writes back.
    QByteArray m_loadedBytes;
    QStringList m_loadedLines;
};
