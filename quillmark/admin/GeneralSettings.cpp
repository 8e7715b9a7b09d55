#include "quillmark/admin/GeneralSettings.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Skins.h"

#include <optional>

namespace {

// The position in the rows of SettingsRows::General of a settings row: rows 1 to 3 come first,
// then row 7 on.
int walkIndex(int row)
{
    return row <= 3 ? row - 1 : row - 4;
}

QVariant valueOfRow(const SettingsRows::Rows &rows, int row)
{
    return SettingsRows::ValueAt(rows, walkIndex(row) + 1);
}

std::optional<int> wholeNumber(const SettingsRows::Rows &rows, int row)
{
    const QVariant value = valueOfRow(rows, row);
    if (value.isNull())
        return std::nullopt;
    try {
        return CLng(value.toString());
    } catch (const VbError &) {
        return std::nullopt;
    }
}

void readFlag(const SettingsRows::Rows &rows, int row, bool &flag)
{
    const QVariant value = valueOfRow(rows, row);
    if (value.isNull())
        return;
    try {
        flag = CBool(value.toString());
    } catch (const VbError &) {
        flag = false;
    }
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

GeneralSettings GeneralSettings::FromRows(const SettingsRows::Rows &rows)
{
    GeneralSettings s;
    if (auto v = wholeNumber(rows, 1))
        s.StartHour = qBound(0, *v, 23);
    if (auto v = wholeNumber(rows, 2))
        s.FinishHour = qBound(1, *v, 24);
    if (auto v = wholeNumber(rows, 3))
        s.SlotsPerHour = SlotChoices().contains(*v) ? *v : 4;
    readFlag(rows, 7, s.ShowLogin);
    readFlag(rows, 8, s.ScrollToTime);
    readFlag(rows, 9, s.SkipWeekends);
    if (!valueOfRow(rows, 10).isNull())
        s.WaitListDuration = wholeNumber(rows, 10).value_or(0);
    const int appDuration = wholeNumber(rows, 12).value_or(60);
    s.AppDuration = appDuration == 15 || appDuration == 30 ? appDuration : 60;
    s.Row13 = valueOfRow(rows, 13);
    readFlag(rows, 14, s.SnapToGrid);
    const int skin = SkinLetterToIndex(valueOfRow(rows, 15).toString());
    s.SkinIndex = skin >= 0 && skin < 8 ? skin : 0;
    readFlag(rows, 17, s.NoHelpfulPrompts);
    readFlag(rows, 18, s.ShowSales);
    readFlag(rows, 19, s.ShowAppointments);
    return s;
}

SettingsRows::Rows GeneralSettings::ToRows(const SettingsRows::Rows &stored) const
{
    SettingsRows::Rows written;
    auto write = [&](int row, const QVariant &value) {
        const int index = walkIndex(row);
        if (index < stored.size())
            written.append({stored.at(index).ID, value});
    };
    write(1, QString::number(StartHour));
    write(2, QString::number(FinishHour));
    write(3, QString::number(SlotsPerHour));
    write(7, flagText(ShowLogin));
    write(8, flagText(ScrollToTime));
    write(9, flagText(SkipWeekends));
    write(10, QString::number(WaitListDuration));
    write(12, QString::number(AppDuration));
    write(13, Row13);
    write(14, flagText(SnapToGrid));
    write(15, SkinIndexToLetter(SkinIndex));
    write(17, flagText(NoHelpfulPrompts));
    write(18, flagText(ShowSales));
    write(19, flagText(ShowAppointments));
    return written;
}

bool GeneralSettings::ViewChanged(const SettingsRows::Rows &stored, const SettingsRows::Rows &written)
{
    for (const SettingsRows::Row &row : written) {
        for (int r : {1, 2, 3, 18, 19}) {
            const int index = walkIndex(r);
            if (index < stored.size() && stored.at(index).ID == row.ID
                && stored.at(index).Settings.toString() != row.Settings.toString())
                return true;
        }
    }
    return false;
}

QString HourEntry(int hour)
{
    const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(clockHour) + QStringLiteral(":00 ")
           + (hour % 24 < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QStringList StartHourEntries()
{
    QStringList entries;
    for (int h = 0; h <= 23; ++h)
        entries << HourEntry(h);
    return entries;
}

QStringList FinishHourEntries()
{
    QStringList entries;
    for (int h = 1; h <= 24; ++h)
        entries << HourEntry(h);
    return entries;
}

QList<int> SlotChoices()
{
    return {1, 2, 3, 4, 6, 12};
}

QStringList SegmentEntries()
{
    QStringList entries;
    for (int perHour : SlotChoices())
        entries << QStringLiteral("%1 Minutes").arg(60 / perHour);
    return entries;
}

QStringList WaitListEntries()
{
    QStringList entries;
    for (int minutes = 15; minutes <= 360; minutes += 15)
        entries << QString::number(minutes);
    return entries;
}

QStringList AppDurationEntries()
{
    return {QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("15")};
}

QString SkinIndexToLetter(int index)
{
    return QString(QChar(97 + index));
}
