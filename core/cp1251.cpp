#include "core/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace voreravu {

namespace {
constexpr const char *kName = "windows-1251";
}

bool Cp1251Available()
{
    return QStringEncoder(kName).isValid() && QStringDecoder(kName).isValid();
}

std::optional<QByteArray> ToCp1251(const QString &text)
{
    // ASCII and the letters А to я (U+0410 to U+044F, bytes 0xC0 to 0xFF)
    // make up most texts and map directly, without a branch per character;
    // a text with any other character goes through the converter.
    {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        const QChar *in = text.constData();
        bool direct = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = in[i].unicode();
            const unsigned notAscii = c >= 0x80;
            direct &= !notAscii | (char16_t(c - 0x0410) < 0x40);
            out[i] = static_cast<char>(c - notAscii * (0x0410 - 0xC0));
        }
        if (direct)
            return bytes;
    }

    // Opening the converter costs more than converting a short text (the
    // ticket checker converts on every keystroke), so each thread keeps
    // one. It is stateless; after an error it is dropped, because
    // resetState() does not clear the error flag of every converter.
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder)
        encoder.emplace(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder->encode(text);
    if (encoder->hasError() || !encoder->isValid()) {
        encoder.reset();
        return std::nullopt;
    }
    return bytes;
}

QString FromCp1251(const QByteArray &bytes)
{
    // ASCII and the bytes 0xC0 to 0xFF (А to я) map directly, as above;
    // a text with any other byte goes through the converter. Every IRC line
    // is decoded here, so opening a converter per call would cost more than
    // the line.
    {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        const char *in = bytes.constData();
        bool direct = true;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(in[i]);
            const unsigned high = b >= 0x80;
            direct &= !high | (b >= 0xC0);
            out[i] = QChar(char16_t(b + high * (0x0410 - 0xC0)));
        }
        if (direct)
            return text;
    }

    // Every byte decodes to one character and the converter keeps no state
    // between calls, so each thread keeps one.
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder)
        decoder.emplace(kName, QStringConverter::Flag::Stateless);
    QString text = decoder->decode(bytes);
    if (decoder->hasError())
        decoder.reset(); // resetState() does not clear the error flag of every converter
    return text;
}

} // namespace voreravu
