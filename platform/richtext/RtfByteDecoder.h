#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// The bytes of rich text (its \'hh escapes) decoded in a Windows code page through Qt's
// converters. A character of a double-byte code page comes as its lead byte and then its trail
// byte; in between, pending() holds. Header only, like RtfSyntax.
class RtfByteDecoder
{
public:
    static constexpr int DefaultCodePage = 1252;

    RtfByteDecoder() : m_decoder("windows-1252") {}

    // The code page bytes are decoded in; one Qt cannot decode reads as Windows-1252. A lead
    // byte still waiting for its trail byte is dropped when the code page changes.
    int codePage() const { return m_codePage; }
    void setCodePage(int codePage)
    {
        if (codePage == m_requested)
            return;
        m_requested = codePage;
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
        if (!decoder.isValid()) {
            codePage = DefaultCodePage;
            decoder = QStringDecoder("windows-1252");
        }
        if (codePage == m_codePage)
            return;
        m_decoder = std::move(decoder);
        m_codePage = codePage;
        m_pending = false;
    }

    // The characters that byte completes: empty after a lead byte.
    QString feed(uchar byte)
    {
        const char b = char(byte);
        QString out = m_decoder(QByteArrayView(&b, 1));
        m_pending = out.isEmpty();
        return out;
    }

    // Whether a lead byte waits for its trail byte.
    bool pending() const { return m_pending; }

    // Drops a lead byte that waits for its trail byte.
    void reset()
    {
        if (!m_pending)
            return;
        m_decoder.resetState();
        m_pending = false;
    }

private:
    QStringDecoder m_decoder;
    int m_codePage = DefaultCodePage;
    int m_requested = DefaultCodePage;
    bool m_pending = false;
};
