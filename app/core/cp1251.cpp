#include "app/core/cp1251.h"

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
