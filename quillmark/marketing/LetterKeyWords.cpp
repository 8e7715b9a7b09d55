#include "quillmark/marketing/LetterKeyWords.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <algorithm>

namespace {

const char *const kRecipientWords[] = {"Title", "FirstName", "LastName", "Address1", "Address2", "Suburb",
                                       "State", "PostCode",  "Email",    "Phone",    "Mobile",   "DOB"};

QString Replace(QString text, const char *word, const QString &value, LetterOutput output)
{
    return text.replace(QStringLiteral("<<%1>>").arg(QLatin1String(word)), EscapeForLetter(value, output));
}

} // namespace

QStringList LetterKeyWordNames()
{
    QStringList names;
    for (const char *word : kRecipientWords)
        names << QString::fromLatin1(word);
    names << "TimeStart"
          << "TimeEnd"
          << "AppointmentDate";
    return names;
}

QString EscapeForLetter(const QString &value, LetterOutput output)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (output == LetterOutput::Rtf && (c == '\\' || c == '{' || c == '}'))
            out += '\\', out += c;
        else if (output == LetterOutput::Rtf && c.unicode() > 0x7E)
            // rich text is read as bytes of its code page: a character beyond ASCII goes as its
            // Unicode number, with "?" for readers that know none
            out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
        else if (output == LetterOutput::Html && c == '&')
            out += "&amp;";
        else if (output == LetterOutput::Html && c == '<')
            out += "&lt;";
        else if (output == LetterOutput::Html && c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

QString ReplaceKeyWords(const QString &text, const LetterRecord &record, LetterOutput output)
{
    QString result = text;
    for (const char *word : kRecipientWords) {
        const auto column = std::find_if(record.begin(), record.end(), [word](const auto &field) {
            return field.first.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        });
        if (column == record.end())
            continue;
        const QVariant value = column->second;
        const QString name = QLatin1String(word);
        if (name == "Title") {
            if (!value.isNull())
                result = Replace(result, word, SalutationName(value), output);
        } else if (name == "FirstName" || name == "LastName") {
            if (!value.isNull())
                result = Replace(result, word, value.toString(), output);
        } else {
            result = Replace(result, word, FieldToText(value), output);
        }
    }
    return result;
}

QString FillAppointmentKeyWords(const QString &text, const AppointmentTimes &times, LetterOutput output)
{
    QString start, finish, date;
    if (times.found) {
        ClsBusLogic logic;
        start = logic.TimeWithoutSecs(times.start, false, true);
        finish = logic.TimeWithoutSecs(times.finish, false, true);
        if (!FieldToText(times.date).isEmpty())
            date = logic.FullDateName(VbDate::fromDate(times.date.toDate()), false);
    }
    QString result = Replace(text, "TimeStart", start, output);
    result = Replace(result, "TimeEnd", finish, output);
    return Replace(result, "AppointmentDate", date, output);
}

QString EncodeLetterContent(const QString &rtf)
{
    QString out;
    out.reserve(rtf.size() + 16);
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c == '\\' && i + 1 < rtf.size()) {
            // a control word or symbol is copied whole: "\'e9" keeps its apostrophe
            out += c;
            out += rtf.at(++i);
            if (rtf.at(i) == '\'')
                for (int k = 0; k < 2 && i + 1 < rtf.size(); ++k)
                    out += rtf.at(++i);
        } else if (c == ',') {
            out += "||";
        } else if (c == '|') {
            out += "\\'7c";
        } else if (c == '\'') {
            out += "\\'27";
        } else {
            out += c;
        }
    }
    return out;
}

QString DecodeLetterContent(const QString &stored)
{
    QString text = stored;
    text.replace("''", "'");
    return text.replace("||", ",");
}
