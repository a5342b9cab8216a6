#pragma once

#include "minigames/cluelist.h"
#include "minigames/keyboard.h"

#include <QColor>
#include <QString>

#include <array>

class QWidget;

namespace voreravu {

class Shape;
class StepScript;

// A letter tile of the typing games: a 33-pixel rounded square at the given
// place, its letter in the tiles' bold font, hidden until painted.
Shape *newTile(QWidget *parent, const QString &name, int left, int top);

// Gives a tile its fill (outline alike) and letter colour and shows it.
void paintTile(Shape *tile, const QColor &fill, const QColor &letterColor);

// The row of nine tiles, AnswerTile1..9, on which the decoder and the
// vocabulary game show the typed answer and their verdict on it. A word takes
// the tiles from the first, one a letter; the rest stay hidden.
class AnswerTiles
{
public:
    // Tiles stand this far apart, left edge to left edge.
    static constexpr int kPitch = 38;

    // Creates the tiles on the parent in a row from (left, top).
    AnswerTiles(QWidget *parent, int left, int top);

    // The tiles an answer takes: one a letter, never more than nine.
    static int countFor(const QString &answer);

    // Moves the row to start at the given left edge.
    void moveRow(int left);
    // Tiles 1..count in a colour pair, their letters kept.
    void paint(int count, const QColor &fill, const QColor &letterColor);
    // Redraws what a key press changed: Esc leaves the answer's tiles silver
    // and empty, a letter shows the typed word in orange.
    void showPress(const AnswerEntry &entry, const AnswerEntry::Press &press);
    // Queues the answer's tiles turning silver and empty, 10 ms apart, the
    // first firstPauseMs after what the script holds.
    void queueEmpty(StepScript &script, const QString &answer, int firstPauseMs);
    // Queues the check: the answer's tiles turn white, the first at once,
    // then 10 ms apart.
    void queueChecking(StepScript &script, const QString &answer);
    // Queues a right verdict: the answer's tiles turn green with mint
    // letters, the first at once, then 10 ms apart.
    void queueRight(StepScript &script, const QString &answer);
    // A wrong verdict: the answer's tiles turn red with blush letters now;
    // 500 ms later their letters go, and the answer's letters come in one by
    // one, the first 500 ms later, then 10 ms apart.
    void showWrong(StepScript &script, const QString &answer);
    void hide();

private:
    std::array<Shape *, kMaxAnswerLength> m_tiles{};
};

} // namespace voreravu
