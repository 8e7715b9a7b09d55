// The business rules' desktop checks: the display's font size, a window kept on top and the
// sound output. Built with the components, as they reach the desktop through the window layer.

#include "quillmark/rules/ClsBusLogic.h"

#include "platform/forms/Desktop.h"
#include "platform/interaction/MsgBox.h"
#include "platform/media/WaveOut.h"

#include <QWidget>

bool ClsBusLogic::SmallFonts()
{
    return Desktop::LogicalDpiX() == 96;
}

void ClsBusLogic::AlwaysOnTop(QWidget &FrmID, bool OnTop)
{
    Desktop::SetTopmost(FrmID, OnTop);
}

bool ClsBusLogic::CanPlayWavs()
{
    if (waveOutGetNumDevs() != 0)
        return true;
    MsgBox(QStringLiteral("Your system cannot play Sound Files in the .wav format. Please consult a computer shop "
                          "about getting a sound a card & speakers."),
           vbInformation, QStringLiteral("SoundCard Check"));
    return false;
}
