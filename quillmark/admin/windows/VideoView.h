#pragma once

#include <QImage>
#include <QWidget>

class QVideoSink;

// The picture of a playing video, fitted into the view with its proportions kept, on black.
class VideoView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoView(QWidget *parent = nullptr);

    // Where a player sends its pictures.
    QVideoSink *videoSink() const { return m_sink; }
    // The picture shown last (null before the first).
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink *m_sink;
    QImage m_picture;
};
