#pragma once

#include "platform/forms/Form.h"

#include <memory>

class MediaPlayer;
class QPushButton;
class VideoView;

// "Reminder Media": plays a reminder's sound or video file over and over from the moment it loads
// until Stop Playing or until the window closes. A video shows above the button, the window
// growing to make room for it.
class frmMedia : public PredeclaredForm<frmMedia>
{
    Q_OBJECT

public:
    frmMedia();
    ~frmMedia() override;

    QPushButton *cmdStop;
    VideoView *Video; // hidden while the file shows no pictures

    // The file to play, set by the caller before the window loads.
    QString filename;
    // A second player that only PlayFile uses (nothing in the program calls it).
    std::unique_ptr<MediaPlayer> MediaPlayer1;

    // Whether loading got the file open (the window is then shown and playing).
    bool IsOpen() const { return m_open; }

    void cmdStop_Click();

protected:
    void Form_Load() override;
    void QueryUnload(int &cancel, int unloadMode) override;

private:
    void PlayFile();
    // The window with the video area above the button (true) or the button alone.
    void ShowVideoArea(bool on);
    MediaPlayer &ThePlayer();

    std::unique_ptr<MediaPlayer> Player;
    bool m_open = false;
};
