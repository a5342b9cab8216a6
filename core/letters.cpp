#include "core/letters.h"

#include <QCryptographicHash>

namespace voreravu {

const QString &Alphabet32()
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    return letters;
}

bool IsAlphabet32Letter(QChar c)
{
    // А..Я and а..я are contiguous in Unicode and exclude Ё/ё, exactly as
    // the Windows-1251 capitals of the alphabet.
    const char16_t u = c.unicode();
    return (u >= u'А' && u <= u'Я') || (u >= u'а' && u <= u'я');
}

QByteArray Md5Text(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace voreravu
