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
    QStringEncoder encoder(kName);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

QString FromCp1251(const QByteArray &bytes)
{
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

} // namespace voreravu
