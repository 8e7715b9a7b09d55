#include "quillmark/components/RecordFields.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/vb/Vb.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        // After the focus change has placed the cursor.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
            QTimer::singleShot(0, text, [text] { text->selectAll(); });
        return false;
    }
};

} // namespace

void MakeRecordHeading(QLineEdit &heading)
{
    heading.setAlignment(Qt::AlignCenter);
    heading.setReadOnly(true);
    heading.setFocusPolicy(Qt::NoFocus);
    heading.setStyleSheet(QStringLiteral("QLineEdit { background: yellow; font: bold 12pt; }"));
}

void ShowCaptionsEnabled(const ControlArray<QLabel> &captions, bool on)
{
    for (int i : captions.indexes()) {
        QLabel *caption = captions(i);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText,
                         on ? QColor(Qt::black) : palette.color(QPalette::Disabled, QPalette::Text));
        caption->setPalette(palette);
    }
}

bool MayEditRecords()
{
    if (gintUserPermission > 3) {
        MsgBox(QStringLiteral("You only have permission view data."), vbInformation);
        return false;
    }
    return true;
}

void ShowRecordStatus(QLabel &status, QString &prefix, bool active)
{
    status.setText(active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    QPalette palette = status.palette();
    palette.setColor(QPalette::WindowText, VbColor(active ? 0x0000C000u : 0x000000FFu));
    status.setPalette(palette);
    prefix = active ? QStringLiteral("De") : QString();
}

void SelectAllOnFocus(QLineEdit &box)
{
    box.installEventFilter(new SelectAllFilter(&box));
}

void SelectAllOnFocus(QPlainTextEdit &box)
{
    box.installEventFilter(new SelectAllFilter(&box));
}

void PlaceRecordFrames(QWidget &form, QGroupBox *&name, QGroupBox *&address, QGroupBox *&contact, QGroupBox *&details)
{
    const auto frame = [&form](const char *caption, const char *objectName, int left, int top, int height) {
        return PlaceControl(new QGroupBox(QString::fromLatin1(caption), &form), QString::fromLatin1(objectName), left,
                            top, 4260, height);
    };
    name = frame("Name", "fraName", 120, 1500, 1500);
    address = frame("Address", "fraAddress", 120, 3060, 1860);
    contact = frame("Contact", "fraContact", 4500, 1500, 1500);
    details = frame("Details", "fraDetails", 4500, 3060, 1860);
}

void PlaceDetailBoxes(const QList<DetailBox> &table, ControlArray<QLineEdit> &boxes, ControlArray<QLabel> &captions,
                      int &captionIndex)
{
    for (int i = 0; i < table.size(); ++i) {
        const DetailBox &b = table.at(i);
        auto *box = new QLineEdit(b.frame);
        boxes.add(i, box);
        setTwipsGeometry(box, b.left, b.top, b.width, b.height);
        box->setProperty("Tag", QString::fromLatin1(b.tag));
        if (b.maxLength > 0)
            box->setMaxLength(b.maxLength);
        SelectAllOnFocus(*box);
        if (!b.caption)
            continue;
        // The caption stands before its box: at the frame's left edge, or after a box that shares
        // the row ("PO:" after State).
        int captionLeft = 120;
        for (int j = 0; j < i; ++j) {
            const DetailBox &before = table.at(j);
            if (before.frame == b.frame && before.top == b.top && before.width > 0 && before.left < b.left)
                captionLeft = qMax(captionLeft, before.left + before.width + 60);
        }
        auto *label = new QLabel(QString::fromLatin1(b.caption), b.frame);
        captions.add(captionIndex++, label);
        setTwipsGeometry(label, captionLeft, b.top + 30, b.left - captionLeft, 255);
    }
}

QString RecordDateText(const QDate &date)
{
    return Format(VbDate::fromDate(date), QStringLiteral("Short Date"));
}

QDate DefaultBirthDate()
{
    return QDate(1980, 1, 1);
}

void SelectSalutation(QComboBox &salutation, const QLineEdit &titleBox)
{
    const int title = titleBox.text().toInt();
    salutation.setCurrentIndex(title >= 1 && title <= 8 ? title - 1 : -1);
}

QString PersonHeading(const QComboBox &salutation, const QLineEdit &firstName, const QLineEdit &surname)
{
    return salutation.currentText() + QLatin1Char(' ') + firstName.text() + QLatin1Char(' ') + surname.text();
}

SalutationAndBirthday PlaceSalutationAndBirthday(QGroupBox &nameFrame, QGroupBox &detailsFrame, QLineEdit &dobBox,
                                                 ControlArray<QLabel> &captions, int &captionIndex)
{
    auto *caption = new QLabel(QStringLiteral("Salutation:"), &nameFrame);
    captions.add(captionIndex++, caption);
    setTwipsGeometry(caption, 120, 300, 1290, 255);
    auto *salutation = PlaceControl(new QComboBox(&nameFrame), QStringLiteral("cmbSalut"), 1440, 270, 2640, 315);
    salutation->addItems({QStringLiteral("Miss"), QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Ms"),
                          QStringLiteral("Dr (F)"), QStringLiteral("Dr (M)"), QStringLiteral("Prof (F)"),
                          QStringLiteral("Prof (M)")});
    auto *birthday =
        PlaceControl(new DatePicker(DefaultBirthDate(), &detailsFrame), QStringLiteral("DTDOB"), 1440, 270, 1800, 315);
    birthday->setCalendarPopup(true);
    birthday->raise();
    // The box beneath the date picker only mirrors it: the keyboard reaches the picker.
    dobBox.setFocusPolicy(Qt::NoFocus);
    QObject::connect(birthday, &QDateEdit::dateChanged, &dobBox,
                     [&dobBox](const QDate &d) { dobBox.setText(RecordDateText(d)); });
    QObject::connect(&dobBox, &QLineEdit::textChanged, birthday, [birthday](const QString &text) {
        if (!text.isEmpty() && IsDate(text))
            birthday->setDate(DateValue(text).date());
    });
    return {salutation, birthday};
}
