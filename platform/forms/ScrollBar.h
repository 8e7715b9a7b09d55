#pragma once

#include <QScrollBar>

// VB's HScrollBar and VScrollBar: Min, Max, Value, LargeChange and SmallChange as whole numbers.
// Max may be below Min (the bar then runs backwards, as VB allows); a value outside the range
// is refused and the bar keeps its value. Change fires when the value changed (by code or by the
// user once the thumb is let go), Scroll while the thumb is dragged.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    int Value() const { return value(); }
    // False (nothing changes) when the value lies outside Min to Max.
    bool setValue(int v);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void setMin(int v);
    void setMax(int v);
    int LargeChange() const { return pageStep(); }
    int SmallChange() const { return singleStep(); }
    void setLargeChange(int v) { setPageStep(qMax(1, v)); }
    void setSmallChange(int v) { setSingleStep(qMax(1, v)); }

signals:
    void Change();
    void Scroll();

private:
    void applyRange();

    int m_min = 0;
    int m_max = 32767;
};
