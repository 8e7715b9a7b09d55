#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>

class QPushButton;

// A combo box of the sixteen colours of the standard 16-colour PC palette: a box showing the
// chosen colour, a drop-down button and a pop-up list of swatches that floats above the host
// window and stays on the screen. Index 0 (black) is drawn in the program's cream colour.
class ColorSelector : public QWidget
{
    Q_OBJECT

public:
    explicit ColorSelector(QWidget *parent = nullptr);
    ~ColorSelector() override;

    QWidget *picSelection;    // the selection box (holds the focus)
    QPushButton *cmdDropDown; // the drop-down button
    QWidget *picList;         // the pop-up list, a top-level tool window

    // The index 0 to 15 of the chosen colour; other values are ignored.
    int SelectedColor() const { return m_selected; }
    void setSelectedColor(int New_SelectedColor);
    int ListIndex() const { return m_selected; }
    void setListIndex(int vNewValue) { setSelectedColor(vNewValue); }
    // Enables or disables the button and the selection box.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool vNewValue);
    // The palette colour of the index as &H00BBGGRR&; setting a colour not in the palette
    // changes nothing.
    std::int32_t Color() const;
    void setColor(std::int32_t vNewValue);

    // The colour value of palette entry i, and the colour it is drawn in.
    static std::int32_t PaletteColor(int index);
    static QColor SwatchColor(int index);

    bool IsListOpen() const;
    void ShowPopup();
    void HidePopup();

    // Where a list of size `list` opens for a control at `control` (both in screen pixels) on a
    // screen of `screen`: below the control, else above it; moved sideways to stay on the screen.
    static QPoint PopupPosition(const QRect &control, const QSize &list, const QRect &screen);

    static constexpr int ButtonWidthTwips = 225;
    static constexpr int ListHeightTwips = 3240;

signals:
    // The user picked a colour with the mouse or stepped with an arrow key.
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TogglePopup();
    void PaintSelection();
    void PaintList();
    void ListMousePress(QMouseEvent *event);
    bool SelectionKeyPress(QKeyEvent *event);

    int m_selected = 0;
    bool m_enabled = true;
};
