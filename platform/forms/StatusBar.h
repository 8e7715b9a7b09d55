#pragma once

#include <QStatusBar>
#include <QString>

#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QTimer;
class StatusBar;

// Panel styles.
constexpr int sbrText = 0;
constexpr int sbrTime = 5;
constexpr int sbrDate = 6;
// How a panel is sized.
constexpr int sbrNoAutoSize = 0; // keeps its Width
constexpr int sbrSpring = 1;     // shares the space the other panels leave
constexpr int sbrContents = 2;   // as wide as what it shows
// Where an aligned control sits in its window.
constexpr int vbAlignNone = 0;
constexpr int vbAlignTop = 1;
constexpr int vbAlignBottom = 2;
constexpr int vbAlignLeft = 3;
constexpr int vbAlignRight = 4;

// One panel of a status bar. A panel sized to its contents measures what it shows when its
// Text, Style or AutoSize is set, in the font the bar has then; a later change of the bar's font
// or size does not re-measure it (as with the common-controls status bar), so code that changes
// them sets the panels again.
class StatusBarPanel
{
public:
    int Style() const { return m_style; }
    void setStyle(int style);
    int AutoSize() const { return m_autoSize; }
    void setAutoSize(int autoSize);
    // A text panel's text; time and date panels show the time or date instead.
    QString Text() const { return m_text; }
    void setText(const QString &text);
    // The width in twips.
    int Width() const { return m_width; }
    void setWidth(int twips);
    // The name code finds the panel by.
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString ToolTipText() const;
    void setToolTipText(const QString &text);

    // What the panel shows.
    QString shownText() const;

private:
    friend class StatusBar;
    StatusBarPanel(StatusBar &bar, QLabel *label);
    void show();
    void measure();

    StatusBar &m_bar;
    QLabel *m_label;
    int m_style = sbrText;
    int m_autoSize = sbrNoAutoSize;
    QString m_text;
    QString m_key;
    int m_width = 1440;
};

// The status bar of a window: a row of panels, first to last from the left. Time and date panels
// show the current time and date and follow the clock.
class StatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE setAlign)

public:
    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    // Where the bar sits in its window (vbAlign...); bottom unless set. The window places it.
    int Align() const { return m_align; }
    void setAlign(int align) { m_align = align; }

    // The panels, 1 to PanelCount.
    int PanelCount() const { return int(m_panels.size()); }
    StatusBarPanel &Panels(int index) const { return *m_panels.at(std::size_t(index - 1)); }
    // Adds a panel after the last one.
    StatusBarPanel &AddPanel(int style = sbrText, const QString &text = QString(), int autoSize = sbrNoAutoSize);

signals:
    // A click on a panel.
    void PanelClick(StatusBarPanel &Panel);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class StatusBarPanel;
    void tick();
    // Gives a panel the share of the free space its AutoSize asks for.
    void restretch(StatusBarPanel &panel);

    int m_align = vbAlignBottom;
    std::vector<std::unique_ptr<StatusBarPanel>> m_panels;
    QWidget *m_row;
    QHBoxLayout *m_rowLayout;
    QTimer *m_clock;
};
