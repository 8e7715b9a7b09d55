#include "platform/registry/RegistryFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");
const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kName = QStringLiteral("name");
const QString kWritten = QStringLiteral("written");
const QString kValues = QStringLiteral("values");
const QString kKeys = QStringLiteral("keys");
const QString kType = QStringLiteral("type");
const QString kData = QStringLiteral("data");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- reading -------------------------------------------------------------------------------------

// A JSON number that is a whole number from 0 to `max`.
std::optional<quint32> wholeNumber(const QJsonValue &v, double max)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!(d >= 0.0 && d <= max) || d != std::floor(d))
        return std::nullopt;
    return quint32(d);
}

std::optional<RegValue> valueFromJson(const QJsonValue &data, quint32 type)
{
    RegValue v;
    v.type = static_cast<RegType>(type);
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        if (!data.isString())
            return std::nullopt;
        v.text = data.toString();
        return v;
    case RegType::Dword: {
        const std::optional<quint32> n = wholeNumber(data, 4294967295.0);
        if (!n)
            return std::nullopt;
        v.dword = *n;
        return v;
    }
    case RegType::Qword: {
        const QString digits = data.toString();
        bool ok = data.isString() && !digits.isEmpty()
            && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (ok)
            v.qword = digits.toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        return v;
    }
    case RegType::MultiSz:
        if (!data.isArray())
            return std::nullopt;
        for (const QJsonValue &s : data.toArray()) {
            if (!s.isString())
                return std::nullopt;
            v.strings << s.toString();
        }
        return v;
    default: {
        if (!data.isString())
            return std::nullopt;
        auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        v.bytes = *decoded;
        return v;
    }
    }
}

RegistryNode nodeFromJson(const QJsonObject &o)
{
    RegistryNode node;
    node.name = o.value(kName).toString();
    node.written = QDateTime::fromString(o.value(kWritten).toString(), Qt::ISODateWithMs);
    node.written.setTimeSpec(Qt::UTC);
    for (const QJsonValue &jv : o.value(kValues).toArray()) {
        const QJsonObject vo = jv.toObject();
        const QJsonValue name = vo.value(kName);
        const std::optional<quint32> type = wholeNumber(vo.value(kType), 4294967295.0);
        if (!name.isString() || !type)
            continue;
        if (std::optional<RegValue> v = valueFromJson(vo.value(kData), *type))
            node.values.emplace_back(name.toString(), std::move(*v));
    }
    for (const QJsonValue &jk : o.value(kKeys).toArray()) {
        RegistryNode k = nodeFromJson(jk.toObject());
        if (!k.name.isEmpty())
            node.keys.push_back(std::move(k));
    }
    return node;
}

// --- writing -------------------------------------------------------------------------------------

// The text as a JSON string in UTF-8; a lone surrogate becomes U+FFFD, as Qt's converter has it.
void appendString(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const qsizetype start = out.size();
    out.resize(start + 2 + 6 * text.size()); // room for the longest form of every unit
    char *p = out.data() + start;
    *p++ = '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x20) {
            *p++ = '\\';
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = hex[c >> 4];
            *p++ = hex[c & 0xF];
        } else if (c == u'"' || c == u'\\') {
            *p++ = '\\';
            *p++ = char(c);
        } else if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            else if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            if (c >= 0x10000) {
                *p++ = char(0xF0 | (c >> 18));
                *p++ = char(0x80 | ((c >> 12) & 0x3F));
            } else {
                *p++ = char(0xE0 | (c >> 12));
            }
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

void appendData(QByteArray &out, const RegValue &v)
{
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        appendString(out, v.text);
        break;
    case RegType::Dword:
        out += QByteArray::number(v.dword);
        break;
    case RegType::Qword:
        out += '"';
        out += QByteArray::number(v.qword);
        out += '"';
        break;
    case RegType::MultiSz:
        out += '[';
        for (qsizetype i = 0; i < v.strings.size(); ++i) {
            if (i)
                out += ", ";
            appendString(out, v.strings.at(i));
        }
        out += ']';
        break;
    default:
        out += '"';
        out += v.bytes.toBase64();
        out += '"';
        break;
    }
}

void appendNode(QByteArray &out, const RegistryNode &node, int depth)
{
    const QByteArray indent(depth, ' ');
    out += "{\"name\": ";
    appendString(out, node.name);
    if (node.written.isValid()) {
        out += ", \"written\": ";
        appendString(out, node.written.toString(Qt::ISODateWithMs));
    }
    if (!node.values.empty()) {
        out += ", \"values\": [";
        for (size_t i = 0; i < node.values.size(); ++i) {
            const auto &[name, v] = node.values[i];
            out += i ? ",\n " : "\n ";
            out += indent;
            out += "{\"name\": ";
            appendString(out, name);
            out += ", \"type\": ";
            out += QByteArray::number(static_cast<quint32>(v.type));
            out += ", \"data\": ";
            appendData(out, v);
            out += '}';
        }
        out += ']';
    }
    if (!node.keys.empty()) {
        out += ", \"keys\": [";
        for (size_t i = 0; i < node.keys.size(); ++i) {
            out += i ? ",\n " : "\n ";
            out += indent;
            appendNode(out, node.keys[i], depth + 1);
        }
        out += ']';
    }
    out += '}';
}

} // namespace

RegistryNode *RegistryNode::child(const QString &n)
{
    for (RegistryNode &k : keys)
        if (sameName(k.name, n))
            return &k;
    return nullptr;
}

const RegistryNode *RegistryNode::child(const QString &n) const
{
    return const_cast<RegistryNode *>(this)->child(n);
}

std::pair<QString, RegValue> *RegistryNode::findValue(const QString &n)
{
    for (auto &v : values)
        if (sameName(v.first, n))
            return &v;
    return nullptr;
}

std::optional<RegistryNode> RegistryFile::parse(const QByteArray &bytes, RegistryNode *localMachine)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    RegistryNode currentUser;
    if (root.contains(kCurrentUser))
        currentUser = nodeFromJson(root.value(kCurrentUser).toObject());
    currentUser.name = kCurrentUser;
    if (localMachine) {
        *localMachine = root.contains(kLocalMachine) ? nodeFromJson(root.value(kLocalMachine).toObject())
                                                     : RegistryNode();
        localMachine->name = kLocalMachine;
    }
    return currentUser;
}

QByteArray RegistryFile::serialize(const RegistryNode &currentUser, const RegistryNode *localMachine)
{
    QByteArray out;
    out.reserve(64 * 1024);
    out += "{\"format\": \"quillmark-registry-1\",\n\"HKEY_CURRENT_USER\": ";
    appendNode(out, currentUser, 0);
    if (localMachine && (!localMachine->values.empty() || !localMachine->keys.empty())) {
        out += ",\n\"HKEY_LOCAL_MACHINE\": ";
        appendNode(out, *localMachine, 0);
    }
    out += "}\n";
    return out;
}
