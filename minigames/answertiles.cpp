/*
 * Creates the nine answer tiles and recolours them. showPress, paint and the red part of showWrong
 * act at once; the queue functions and the rest of showWrong append steps to a StepScript, each
 * step capturing its own tile or letter.
 */
#include "minigames/answertiles.h"

#include "minigames/stepscript.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/palette.h"

namespace voreravu {

namespace {

constexpr int kTileSize = 33;

void paintLetter(Shape *tile, const QColor &fill, const QColor &letterColor, const QString &letter)
{
    paintTile(tile, fill, letterColor);
    tile->setText(letter);
}

} // namespace

Shape *newTile(QWidget *parent, const QString &name, int left, int top)
{
    Shape *tile = new Shape(parent);
    tile->setObjectName(name);
    tile->setKind(Shape::Kind::RoundRect);
    tile->setGeometry(left, top, kTileSize, kTileSize);
    tile->setFont(uiFont(21, true));
    tile->hide();
    return tile;
}

void paintTile(Shape *tile, const QColor &fill, const QColor &letterColor)
{
    tile->setBrushColor(fill);
    tile->setPenColor(fill);
    tile->setTextColor(letterColor);
    tile->show();
}

AnswerTiles::AnswerTiles(QWidget *parent, int left, int top)
{
    // With left 10, tile 3 sits at 10 + 38 * 2 = 86.
    for (int i = 0; i < kMaxAnswerLength; ++i)
        m_tiles[size_t(i)] = newTile(parent, QStringLiteral("AnswerTile%1").arg(i + 1), left + kPitch * i, top);
}

int AnswerTiles::countFor(const QString &answer)
{
    // The cap keeps an over-long answer from indexing past the nine tiles.
    return int(qMin(answer.size(), qsizetype(kMaxAnswerLength)));
}

void AnswerTiles::moveRow(int left)
{
    for (int i = 0; i < kMaxAnswerLength; ++i)
        m_tiles[size_t(i)]->move(left + kPitch * i, m_tiles[size_t(i)]->y());
}

void AnswerTiles::paint(int count, const QColor &fill, const QColor &letterColor)
{
    for (int i = 0; i < count; ++i)
        paintTile(m_tiles[size_t(i)], fill, letterColor);
}

void AnswerTiles::showPress(const AnswerEntry &entry, const AnswerEntry::Press &press)
{
    // Both flags can come from one press, so clearing is drawn before typing.
    if (press.cleared) {
        for (int i = 0; i < countFor(entry.answer()); ++i)
            paintLetter(m_tiles[size_t(i)], kSilver, kBlack, QString());
    }
    if (press.typing) {
        const QString typed = entry.typed();
        // Only the typed letters are drawn; later tiles keep their look.
        for (int i = 0; i < typed.size(); ++i)
            paintLetter(m_tiles[size_t(i)], kOrange, kPeach, typed.at(i));
    }
}

void AnswerTiles::queueEmpty(StepScript &script, const QString &answer, int firstPauseMs)
{
    for (int i = 0; i < countFor(answer); ++i) {
        // Only the first step waits firstPauseMs; the rest follow 10 ms apart, left to right.
        script.then(i == 0 ? firstPauseMs : 10,
                    [tile = m_tiles[size_t(i)]] { paintLetter(tile, kSilver, kBlack, QString()); });
    }
}

void AnswerTiles::queueChecking(StepScript &script, const QString &answer)
{
    for (int i = 0; i < countFor(answer); ++i)
        script.then(i == 0 ? 0 : 10, [tile = m_tiles[size_t(i)]] { paintTile(tile, kWhite, kBlack); });
}

void AnswerTiles::queueRight(StepScript &script, const QString &answer)
{
    for (int i = 0; i < countFor(answer); ++i)
        script.then(i == 0 ? 0 : 10, [tile = m_tiles[size_t(i)]] { paintTile(tile, kRightGreen, kMint); });
}

void AnswerTiles::showWrong(StepScript &script, const QString &answer)
{
    const int count = countFor(answer);
    paint(count, kWrongRed, kBlush);
    // Captures this and count, blanking every tile of the answer in one step.
    script.then(500, [this, count] {
        for (int i = 0; i < count; ++i)
            m_tiles[size_t(i)]->setText(QString());
    });
    for (int i = 0; i < count; ++i)
        script.then(i == 0 ? 500 : 10, [tile = m_tiles[size_t(i)], letter = answer.at(i)] { tile->setText(letter); });
}

void AnswerTiles::hide()
{
    for (Shape *tile : m_tiles)
        tile->hide();
}

} // namespace voreravu
