#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

// How an element is combined with what lies below it (VB's DrawMode).
constexpr int vbBlackness = 1;
constexpr int vbNotMergePen = 2;
constexpr int vbMaskNotPen = 3;
constexpr int vbNotCopyPen = 4;
constexpr int vbMaskPenNot = 5;
constexpr int vbInvert = 6;
constexpr int vbXorPen = 7;
constexpr int vbNotMaskPen = 8;
constexpr int vbMaskPen = 9;
constexpr int vbNotXorPen = 10;
constexpr int vbNop = 11;
constexpr int vbMergeNotPen = 12;
constexpr int vbCopyPen = 13;
constexpr int vbMergePenNot = 14;
constexpr int vbMergePen = 15;
constexpr int vbWhiteness = 16;

// Border styles of lines and shapes.
constexpr int vbTransparent = 0;
constexpr int vbBSSolid = 1;
constexpr int vbBSDash = 2;
constexpr int vbBSDot = 3;

// Fill styles of shapes.
constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;
constexpr int vbUpwardDiagonal = 4;   // lines rising from left to right
constexpr int vbDownwardDiagonal = 5; // lines falling from left to right

// Shapes.
constexpr int vbShapeRectangle = 0;
constexpr int vbShapeSquare = 1;
constexpr int vbShapeOval = 2;
constexpr int vbShapeCircle = 3;
constexpr int vbShapeRoundedRectangle = 4;
constexpr int vbShapeRoundedSquare = 5;

// One drawn thing of the schedule: an element of a control array (line, shape, label or image).
// Every coordinate is in twips in the coordinates of the picture box that holds it.
struct SceneElement
{
    enum class Kind { Line, Shape, Label, Image };

    Kind kind = Kind::Line;
    QString name;  // the control array's name, as the window calls it ("SchedLine")
    int index = 0;

    // Lines: from (X1, Y1) to (X2, Y2). The others: Left, Top, Width, Height.
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool Visible = true;
    QString Caption;
    QString Tag;
    QString ToolTipText;
    QString Picture;  // image: the file shown ("" shows nothing)

    std::uint32_t BorderColor = 0;       // lines and shape borders (&H00BBGGRR&)
    std::uint32_t FillColor = 0;         // shapes
    std::uint32_t BackColor = 0xFFFFFF;  // labels and shapes with BackStyle 1
    std::uint32_t ForeColor = 0;         // label text
    int BorderStyle = vbBSSolid;         // label: 0 none, 1 single border
    int BorderWidth = 1;                 // pixels
    int FillStyle = vbFSTransparent;
    int BackStyle = 0;                   // 0 transparent, 1 opaque
    int DrawMode = vbCopyPen;
    int Shape = vbShapeRectangle;
    int Alignment = 0;                   // label: 0 left, 1 right, 2 centre
    double FontSize = 8;
    bool FontBold = false;

    quint64 z = 0;  // stacking order: larger is in front
    int Column = -1; // an appointment box's column of the grid, set when the box is drawn

    bool contains(int x, int y) const
    {
        return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
    }
};

// Text printed onto a picture box's persistent drawing (VB's Print at CurrentX, CurrentY).
struct PrintedText
{
    int x = 0;
    int y = 0;
    QString text;
    double fontSize = 8;
    std::uint32_t color = 0;
};

// What one picture box shows: its size and back colour, its control arrays and its printed text.
// The model knows nothing of widgets; a view paints it and asks it what lies under the mouse.
class ScheduleSurface
{
public:
    explicit ScheduleSurface(QString name = QString()) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    int Width = 0;
    int Height = 0;
    std::uint32_t BackColor = 0xFFFFFF;
    double FontSize = 8;     // the font of printed text
    bool AutoRedraw = false; // persistent drawing (kept for the window's own record)

    // Element 0 of a designed array; an existing one is returned as it is.
    SceneElement &design(SceneElement::Kind kind, const QString &name);
    // Loads element index of an array, copying element 0 (hidden, as VB loads it). Returns null
    // when element 0 does not exist or index is already loaded (VB's error 360).
    SceneElement *Load(const QString &name, int index);
    // Unloads element index; element 0 and missing elements stay (false).
    bool Unload(const QString &name, int index);
    // Element index, or null.
    SceneElement *element(const QString &name, int index);
    const SceneElement *element(const QString &name, int index) const;
    // The loaded indexes of an array, ascending, and their number (VB's Count).
    QList<int> indexes(const QString &name) const;
    int Count(const QString &name) const;
    int UBound(const QString &name) const;

    // Brings an element in front of every other (ZOrder 0).
    void bringToFront(SceneElement &e) { e.z = ++m_zCounter; }

    // Printed text.
    void Cls() { m_printed.clear(); }
    void Print(int x, int y, const QString &text, std::uint32_t color = 0);
    const QList<PrintedText> &printed() const { return m_printed; }

    // Every element, back to front.
    QList<const SceneElement *> paintOrder() const;
    // The frontmost visible label or image under (x, y): the elements that take the mouse in VB;
    // null when the point falls on the picture box itself.
    const SceneElement *hitTest(int x, int y) const;

private:
    using Array = std::map<int, SceneElement>;
    Array *array(const QString &name);
    const Array *array(const QString &name) const;

    QString m_name;
    std::map<QString, Array, std::less<>> m_arrays; // by name in lower case
    QList<PrintedText> m_printed;
    quint64 m_zCounter = 0;
};
