#include "quillmark/admin/windows/frmSpeech.h"

#include "platform/files/TextFile.h"
#include "platform/files/Windows1252.h"
#include "platform/forms/ScrollBar.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/TRSpeaker.h"
#include "quillmark/admin/TRSpeakerIni.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/components/WindowSkin.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Per bar: its label, range, steps and value before loading, and the file line it keeps.
struct BarDesign
{
    const char *label;
    const char *key;
    int line;
    int min, max, small, large, value;
};
constexpr BarDesign kBars[3] = {
    {"Pitch", "Pitch=", TRSpeakerIni::PitchLine, 60, 240, 5, 20, 170},
    {"Speed", "Speed=", TRSpeakerIni::SpeedLine, 30, 390, 5, 40, 150},
    {"Volumn", "Volume=", TRSpeakerIni::VolumeLine, 0, 32767, 1, 3500, 32767},
};
constexpr int kVolume = 2;

} // namespace

frmSpeech::frmSpeech()
{
    setObjectName(QStringLiteral("frmSpeech"));
    setCaption(QStringLiteral("Speech Synthesis"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    lbl[3] = PlaceControl(new QLabel(QStringLiteral("Voice"), this), ControlArrayName(QStringLiteral("lbl"), 3), 120,
                          165, 855, 255);
    cmbVoice = PlaceControl(new QComboBox(this), QStringLiteral("cmbVoice"), 1020, 120, 2655, 315);
    cmbVoice->setPlaceholderText(QStringLiteral("No Speech Engines Installed"));
    cmdDwlVoice = PlaceControl(new QPushButton(QStringLiteral("Download Voice"), this), QStringLiteral("cmdDwlVoice"),
                               3780, 90, 1635, 375);
    for (int i = 0; i < 3; ++i) {
        const BarDesign &d = kBars[i];
        const int top = 645 + i * 405;
        lbl[i] = PlaceControl(new QLabel(QString::fromLatin1(d.label), this),
                              ControlArrayName(QStringLiteral("lbl"), i), 120, top, 855, 255);
        Hscr[i] = PlaceControl(new ScrollBar(Qt::Horizontal, this), ControlArrayName(QStringLiteral("Hscr"), i), 1020,
                               top, 4395, 255);
        Hscr[i]->setMin(d.min);
        Hscr[i]->setMax(d.max);
        Hscr[i]->setSmallChange(d.small);
        Hscr[i]->setLargeChange(d.large);
        Hscr[i]->setValue(d.value);
        connect(Hscr[i], &ScrollBar::Change, this, [this, i] { Hscr_Change(i); });
    }
    txt = PlaceControl(new QPlainTextEdit(this), QStringLiteral("txt"), 120, 1890, 5295, 1095);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdSpeak =
        PlaceControl(new QPushButton(QStringLiteral("Speak"), this), QStringLiteral("cmdSpeak"), 120, 3120, 1215, 375);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 2865, 3120,
                             1215, 375);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 4200, 3120, 1215, 375);

    connect(cmbVoice, &QComboBox::currentIndexChanged, this, [this] { cmbVoice_Click(); });
    connect(txt, &QPlainTextEdit::textChanged, this, [this] { txt_Change(); });
    connect(cmdSpeak, &QPushButton::clicked, this, [this] { cmdSpeak_Click(); });
    connect(cmdDwlVoice, &QPushButton::clicked, this, [this] { cmdDwlVoice_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setWidth(5535);
    setHeight(3615);
}

QString frmSpeech::IniPath() const
{
    return IniFolder + QStringLiteral("TRSpeaker.ini");
}

void frmSpeech::Form_Load()
{
    IsLoading = true;
    SetSkin(*this);
    if (ReadSettings()) {
        ListVoices();
        if (WorkingIniLines.size() > TRSpeakerIni::SampleTextLine)
            txt->setPlainText(TRSpeakerIni::Value(WorkingIniLines.at(TRSpeakerIni::SampleTextLine)));
    }
    IsLoading = false;
}

bool frmSpeech::ReadSettings()
{
    IniFolder = WindowsDirectory() + QLatin1Char('/');
    const auto bytes = ReadBinaryFile(IniPath());
    if (!bytes)
        return false;
    m_loadedBytes = *bytes;
    m_loadedLines = TRSpeakerIni::SplitLines(DecodeText(*bytes));
    SavedIniLines = m_loadedLines;
    WorkingIniLines = m_loadedLines;
    for (int i = 0; i < 3; ++i) {
        const int line = kBars[i].line;
        if (line >= WorkingIniLines.size())
            return false;
        bool fits = false;
        tryStep([&] {
            const qint32 number = CLng(TRSpeakerIni::Value(WorkingIniLines.at(line)));
            fits = Hscr[i]->setValue(i == kVolume ? number / 2 : number);
        });
        if (!fits)
            return false;
    }
    return true;
}

void frmSpeech::ListVoices()
{
    const TRSpeaker speech;
    const QString wanted = WorkingIniLines.size() > TRSpeakerIni::ModeNameLine
                               ? TRSpeakerIni::Value(WorkingIniLines.at(TRSpeakerIni::ModeNameLine)).trimmed()
                               : QString();
    int chosen = -1;
    for (int i = 1;; ++i) {
        const QString name = speech.ModeName(i);
        if (name.trimmed().isEmpty())
            break;
        cmbVoice->addItem(name);
        if (name.trimmed() == wanted)
            chosen = cmbVoice->count() - 1;
    }
    if (cmbVoice->count() == 0) {
        for (ScrollBar *bar : Hscr)
            bar->setEnabled(false);
        cmdSpeak->setEnabled(false);
        return;
    }
    // Voices were found: the combo no longer claims there are none.
    cmbVoice->setPlaceholderText(QString());
    cmbVoice->setCurrentIndex(chosen);
}

bool frmSpeech::ChangeLine(int index, const QString &line)
{
    if (index >= WorkingIniLines.size())
        return false;
    WorkingIniLines[index] = line;
    QString text = WorkingIniLines.join(QStringLiteral("\r\n"));
    clsFile().WriteTextFile(text, IniPath(), false);
    return true;
}

void frmSpeech::Hscr_Change(int Index)
{
    if (IsLoading)
        return;
    const BarDesign &d = kBars[Index];
    const int value = Index == kVolume ? Hscr[Index]->Value() * 2 : Hscr[Index]->Value();
    if (ChangeLine(d.line, QString::fromLatin1(d.key) + QString::number(value)))
        cmdSpeak_Click();
}

void frmSpeech::cmbVoice_Click()
{
    if (IsLoading)
        return;
    if (ChangeLine(TRSpeakerIni::ModeNameLine, QStringLiteral("ModeName=") + cmbVoice->currentText()))
        cmdSpeak_Click();
}

void frmSpeech::txt_Change()
{
    if (IsLoading)
        return;
    // The file keeps one sentence per line: a sample typed over several lines is kept on one.
    ChangeLine(TRSpeakerIni::SampleTextLine, QStringLiteral("SampleText=") + TRSpeakerIni::OneLine(txt->toPlainText()));
}

void frmSpeech::cmdSpeak_Click()
{
    TRSpeaker().Speak(txt->toPlainText());
}

void frmSpeech::cmdDwlVoice_Click()
{
    // A failure to open the page is of no consequence.
    ShellOpen(GetSetting(QStringLiteral("Tovani"), QStringLiteral("SpeechVoices"), QStringLiteral("0"),
                         QStringLiteral("http://www.quillmark.com/downloads/voices.html")));
}

void frmSpeech::cmdOK_Click()
{
    SavedIniLines = WorkingIniLines;
    Hide();
}

void frmSpeech::cmdCancel_Click()
{
    Unload();
}

void frmSpeech::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    if (!SavedIniLines.isEmpty() && !SavedIniLines.constFirst().isEmpty()) {
        // Unconfirmed changes: the file gets back exactly the bytes it had at loading.
        if (SavedIniLines == m_loadedLines) {
            WriteBinaryFile(IniPath(), m_loadedBytes);
        } else {
            QString text = SavedIniLines.join(QStringLiteral("\r\n"));
            clsFile().WriteTextFile(text, IniPath(), false);
        }
    }
    Hide();
}
