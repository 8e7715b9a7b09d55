#pragma once

#include <QRadioButton>

// An option button whose caption may run onto further lines within the button's width, as a
// Windows option button's caption does; the round box stands at the top-left beside the first line.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit OptionButton(const QString &text, QWidget *parent = nullptr);
    explicit OptionButton(QWidget *parent = nullptr) : OptionButton(QString(), parent) {}

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_wordWrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Every line of a wrapped caption takes the click.
    bool hitButton(const QPoint &pos) const override;

private:
    bool m_wordWrap = false;
};
