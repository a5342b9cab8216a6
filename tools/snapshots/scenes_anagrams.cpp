// The anagrams window against the demo word lists: the intro's end, a word
// half spelt, a word spelt right and one spelt wrong.
#include "snapshots.h"

#include "core/fetchstep.h"
#include "minigames/tform3.h"
#include "minigames/wordlist.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>

#include <algorithm>
#include <memory>

namespace {

// Sorting gives every anagram of a word the same key: "ТОК" and "КОТ" both become "КОТ".
QString sortedLetters(QString letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}

// The demo lists' words by their sorted letters, to tell which word the
// tiles hold.
QHash<QString, QString> wordsByLetters(const voreravu::Services &services)
{
    // Words with the same letters overwrite each other, so each key keeps the last word read.
    QHash<QString, QString> words;
    for (const voreravu::WordListFile &file : voreravu::wordListFiles()) {
        const auto lines = voreravu::fetchTextStep(services, services.contentAddress(file.contentPath));
        // A list that cannot be fetched is skipped and adds no words.
        if (!lines)
            continue;
        for (const QString &word : voreravu::readWordList(*lines))
            words.insert(sortedLetters(word), word);
    }
    return words;
}

void press(QWidget *window, Qt::Key key)
{
    // Only Space carries text (" "); other keys are sent with empty text.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QCoreApplication::sendEvent(window, &event);
}

struct Game {
    snapshots::Context &c;
    std::unique_ptr<voreravu::TForm3> form;
    QHash<QString, QString> words;

    explicit Game(snapshots::Context &context)
        : c(context)
        , form(std::make_unique<voreravu::TForm3>(voreravu::Services(context.parts())))
        , words(wordsByLetters(voreravu::Services(context.parts())))
    {
    }

    // Tiles are named from Shape1, so index 0 looks up "Shape1".
    voreravu::Shape *tile(int i) { return c.find<voreravu::Shape>(form.get(), qPrintable(QStringLiteral("Shape%1").arg(i + 1))); }

    QString tileLetters()
    {
        QString letters;
        for (int i = 0; i < voreravu::kAnagramTiles; ++i) {
            // Hidden tiles are skipped; the letters come in tile order.
            if (tile(i) && tile(i)->isVisible())
                letters += tile(i)->text();
        }
        return letters;
    }

    // Clicks the first tile still to be clicked for each letter.
    void spell(const QString &text)
    {
        for (const QChar letter : text) {
            for (int i = 0; i < voreravu::kAnagramTiles; ++i) {
                voreravu::Shape *shape = tile(i);
                // The pointing-hand cursor marks a tile that can still be clicked; the break makes
                // each letter use one tile, so a repeated letter takes a second tile.
                if (shape && shape->isVisible() && shape->cursor().shape() == Qt::PointingHandCursor
                    && shape->text() == QString(letter)) {
                    c.click(shape);
                    break;
                }
            }
            // 150 ms after each letter before the next click.
            c.wait(150);
        }
    }

    void introAndWord()
    {
        form->show();
        // Space is pressed 1400 ms after showing, and 2200 ms later the tiles are read.
        c.wait(1400);
        press(form.get(), Qt::Key_Space);
        c.wait(2200);
    }
};

const snapshots::Register intro("anagrams intro", [](snapshots::Context &c) {
    // Shows the window and saves it after 1300 ms, with no key pressed.
    Game game(c);
    game.form->show();
    c.wait(1300);
    c.save(game.form.get(), QStringLiteral("anagrams-intro"));
});

const snapshots::Register right("anagrams right word", [](snapshots::Context &c) {
    Game game(c);
    game.introAndWord();
    // The word is looked up by the visible tiles' letters in the demo lists.
    const QString word = game.words.value(sortedLetters(game.tileLetters()));
    // Three letters first, for the mid-word snapshot; the rest follow with a 2400 ms wait.
    game.spell(word.left(3));
    c.save(game.form.get(), QStringLiteral("anagrams-mid-word"));
    game.spell(word.mid(3));
    c.wait(2400);
    c.save(game.form.get(), QStringLiteral("anagrams-right"));
});

const snapshots::Register wrong("anagrams wrong word", [](snapshots::Context &c) {
    Game game(c);
    game.introAndWord();
    const QString word = game.words.value(sortedLetters(game.tileLetters()));
    QString other = game.tileLetters();
    // If the tile order already spells the word, it is reversed to get a different order.
    if (other == word)
        std::reverse(other.begin(), other.end());
    game.spell(other);
    c.wait(2400);
    c.save(game.form.get(), QStringLiteral("anagrams-wrong"));
});

} // namespace
