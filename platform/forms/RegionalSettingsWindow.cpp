#include "platform/forms/RegionalSettingsWindow.h"

#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/locale/UserRegionalValues.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kLabelLeft = 120;
constexpr int kBoxLeft = 2640;
constexpr int kRow = 360;

// One labelled box of a group, on row `row` (from 0).
QLineEdit *addBox(QGroupBox *group, const QString &name, const QString &caption, int row, int maxLength)
{
    const int top = 300 + row * kRow;
    auto *label = PlaceControl(new QLabel(caption, group), QStringLiteral("lbl") + name.mid(3), kLabelLeft, top + 30,
                               kBoxLeft - kLabelLeft - 60, 285);
    auto *box = PlaceControl(new QLineEdit(group), name, kBoxLeft, top, 2280, 315);
    box->setMaxLength(maxLength);
    label->setBuddy(box);
    return box;
}

QGroupBox *addGroup(QWidget *parent, const QString &name, const QString &caption, int top, int rows)
{
    return PlaceControl(new QGroupBox(caption, parent), name, 120, top, 5160, 300 + rows * kRow + 60);
}

// Whether a pattern holds one of the letters outside quoted text.
bool holdsToken(const QString &pattern, const QString &letters)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && letters.contains(c))
            return true;
    }
    return false;
}

// The name of a symbol that shows as nothing (a kind of space), empty for one that shows.
QString nameOfBlankSymbol(const QString &symbol)
{
    static const struct
    {
        char16_t c;
        const char *name;
    } names[] = {
        {u' ', "space"},
        {u'\u00A0', "no-break space"},
        {u'\u2007', "figure space"},
        {u'\u2008', "punctuation space"},
        {u'\u2009', "thin space"},
        {u'\u202F', "narrow no-break space"},
        {u'\t', "tab"},
    };
    QStringList out;
    for (QChar c : symbol) {
        const auto *found = std::find_if(std::begin(names), std::end(names), [c](const auto &n) { return n.c == c; });
        if (found == std::end(names))
            return QString();
        out << QString::fromLatin1(found->name);
    }
    return out.join(QStringLiteral(", "));
}

bool holdsDigit(const QString &text)
{
    for (QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

RegionalSettingsWindow::RegionalSettingsWindow(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("RegionalSettingsWindow"));
    setCaption(QStringLiteral("Regional Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    QGroupBox *numbers = addGroup(this, QStringLiteral("fraNumbers"), QStringLiteral("Numbers"), 120, 3);
    txtDecimalSymbol = addBox(numbers, QStringLiteral("txtDecimalSymbol"), QStringLiteral("&Decimal symbol:"), 0, 3);
    txtGroupingSymbol =
        addBox(numbers, QStringLiteral("txtGroupingSymbol"), QStringLiteral("Digit &grouping symbol:"), 1, 3);
    // A grouping symbol that shows as nothing is named under its box.
    lblGroupingSymbolName =
        PlaceControl(new QLabel(numbers), QStringLiteral("lblGroupingSymbolName"), kBoxLeft, 300 + 2 * kRow, 2400, 285);
    const int timeTop = 120 + TwipsHeight(numbers) + 120;
    QGroupBox *time = addGroup(this, QStringLiteral("fraTime"), QStringLiteral("Time"), timeTop, 3);
    txtTimeFormat = addBox(time, QStringLiteral("txtTimeFormat"), QStringLiteral("&Time format:"), 0, 80);
    txtAMSymbol = addBox(time, QStringLiteral("txtAMSymbol"), QStringLiteral("&AM symbol:"), 1, 12);
    txtPMSymbol = addBox(time, QStringLiteral("txtPMSymbol"), QStringLiteral("&PM symbol:"), 2, 12);
    const int dateTop = timeTop + TwipsHeight(time) + 120;
    QGroupBox *date = addGroup(this, QStringLiteral("fraDate"), QStringLiteral("Date"), dateTop, 1);
    txtShortDate = addBox(date, QStringLiteral("txtShortDate"), QStringLiteral("&Short date format:"), 0, 80);

    const int buttonTop = dateTop + TwipsHeight(date) + 180;
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 2670, buttonTop, 1215,
                         375);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 4065,
                             buttonTop, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setWidth(5400);
    setHeight(buttonTop + 375 + 120);

    const RegionalSettings &now = RegionalSettings::user();
    txtDecimalSymbol->setText(now.decimalSeparator);
    txtGroupingSymbol->setText(now.thousandSeparator);
    txtTimeFormat->setText(now.timePattern);
    txtAMSymbol->setText(now.amDesignator);
    txtPMSymbol->setText(now.pmDesignator);
    txtShortDate->setText(now.shortDatePattern);
    m_lastDecimal = now.decimalSeparator;
    connect(txtDecimalSymbol, &QLineEdit::textEdited, this, [this](const QString &t) { DecimalSymbol_Edited(t); });
    auto nameGrouping = [this](const QString &symbol) {
        const QString name = nameOfBlankSymbol(symbol);
        lblGroupingSymbolName->setText(name.isEmpty() ? QString() : QLatin1Char('(') + name + QLatin1Char(')'));
    };
    connect(txtGroupingSymbol, &QLineEdit::textChanged, this, nameGrouping);
    nameGrouping(txtGroupingSymbol->text());
}

// Typing the grouping symbol as the decimal symbol swaps the two, so that a user who wants the
// dot as decimal symbol where it groups digits types it once.
void RegionalSettingsWindow::DecimalSymbol_Edited(const QString &text)
{
    if (text.isEmpty())
        return;
    if (text == txtGroupingSymbol->text() && m_lastDecimal != text)
        txtGroupingSymbol->setText(m_lastDecimal);
    m_lastDecimal = text;
}

QString RegionalSettingsWindow::Problem() const
{
    const QString decimal = txtDecimalSymbol->text();
    const QString grouping = txtGroupingSymbol->text();
    if (decimal.isEmpty() || holdsDigit(decimal))
        return QStringLiteral("The decimal symbol must be one to three characters other than digits.");
    if (holdsDigit(grouping))
        return QStringLiteral("The digit grouping symbol must not hold digits.");
    if (decimal == grouping)
        return QStringLiteral("The decimal symbol and the digit grouping symbol must differ.");
    if (!holdsToken(txtTimeFormat->text(), QStringLiteral("hH")) || !holdsToken(txtTimeFormat->text(), QStringLiteral("m")))
        return QStringLiteral("The time format must hold the hour (h or H) and the minutes (mm).");
    const QString date = txtShortDate->text();
    if (!holdsToken(date, QStringLiteral("d")) || !holdsToken(date, QStringLiteral("M"))
        || !holdsToken(date, QStringLiteral("y")))
        return QStringLiteral("The short date format must hold the day (d), the month (M) and the year (y).");
    return QString();
}

void RegionalSettingsWindow::cmdOK_Click()
{
    const QString problem = Problem();
    if (!problem.isEmpty()) {
        MsgBox(problem, vbExclamation, QStringLiteral("Regional Settings"));
        return;
    }
    UserRegionalValues values;
    values.decimalSymbol = txtDecimalSymbol->text();
    values.groupingSymbol = txtGroupingSymbol->text();
    values.timeFormat = txtTimeFormat->text();
    values.amSymbol = txtAMSymbol->text();
    values.pmSymbol = txtPMSymbol->text();
    values.shortDateFormat = txtShortDate->text();
    if (!UserRegionalValues::save(values)) {
        MsgBox(QStringLiteral("The regional settings could not be stored."), vbExclamation,
               QStringLiteral("Regional Settings"));
        return;
    }
    m_saved = true;
    Hide();
}

void RegionalSettingsWindow::cmdCancel_Click()
{
    Hide();
}
