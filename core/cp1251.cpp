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
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

} // namespace voreravu
