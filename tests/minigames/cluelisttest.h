#pragma once

// What the tests of the two typing games share: their clue lists as the
// content server holds them, the demo lists read on their own terms, keys as
// a Russian layout reports them, and the window fixture that plays them.

#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

namespace voreravu::test {

// A clue list's file: the lines in Windows-1251, each ended by CR LF.
inline QByteArray listOf(const QStringList &lines)
{
    return cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A demo list's lines, from the UTF-8 source beside the other demo content.
inline QStringList demoLines(const QString &sourcePath)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The answers of a list by clue, read here on their own terms: clue, "|",
// word in any case.
inline QHash<QString, QString> demoAnswers(const QStringList &lines)
{
    QHash<QString, QString> answers;
    for (const QString &line : lines)
        answers.insert(line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1, 1).toUpper());
    return answers;
}

// A key press with no scan code, as the offscreen platform delivers it.
inline void pressKey(QWidget *window, int qtKey, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
}

// Types the word as a Russian layout reports it.
inline void typeWord(QWidget *window, const QString &word)
{
    for (QChar letter : word)
        pressKey(window, int(letter.unicode()), QString(letter));
}

// A typing game's window on fake services and a virtual clock, new for each
// test, and what the player does to it and sees of it.
template <typename Form>
class TypingGameFixture
{
protected:
    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<Form> m_form;
    std::unique_ptr<StepClock> m_clock;

    void createForm()
    {
        m_fake = std::make_unique<FakeServices>();
        m_form = std::make_unique<Form>(m_fake->services());
        m_clock = std::make_unique<StepClock>(QList<QObject *>{m_form.get()});
    }
    void destroyForm()
    {
        m_clock.reset();
        m_form.reset();
        m_fake.reset();
    }

    template <typename T>
    T *child(const QString &name) const
    {
        return require<T>(m_form.get(), name);
    }
    Label *label(const char *name) const { return child<Label>(QLatin1String(name)); }
    Shape *shape(const char *name) const { return child<Shape>(QLatin1String(name)); }
    Picture *picture(const char *name) const { return child<Picture>(QLatin1String(name)); }
    Shape *answerTile(int i) const { return child<Shape>(QStringLiteral("AnswerTile%1").arg(i)); }

    void showAndLoad()
    {
        m_form->show();
        QVERIFY(m_clock->settle());
    }

    void key(int qtKey, const QString &text = QString()) { pressKey(m_form.get(), qtKey, text); }
    void type(const QString &word) { typeWord(m_form.get(), word); }
    void space() { key(Qt::Key_Space, QStringLiteral(" ")); }

    // Space, the draw, the word typed, the verdict.
    void play(const QString &word)
    {
        space();
        QVERIFY(m_clock->settle());
        type(word);
        QVERIFY(m_clock->settle());
    }

    // Plays the list through, each answer right as the list itself says,
    // until the end picture at endPath is fetched or as many clues were asked
    // as the list has lines; the clues asked are read off the clue label.
    void playAllRight(const QStringList &lines, const QString &endPath, const char *clueLabel, QStringList &asked)
    {
        const QHash<QString, QString> answers = demoAnswers(lines);
        while (m_fake->fetchCount(endPath) == 0 && asked.size() < lines.size()) {
            space();
            QVERIFY(m_clock->settle());
            asked << label(clueLabel)->text();
            QVERIFY2(answers.contains(asked.last()), qPrintable(asked.last()));
            type(answers.value(asked.last()));
            QVERIFY(m_clock->settle());
        }
    }

    // The letters of the first tiles of the answer row, "#" for a hidden tile.
    QString answerRow(int length) const
    {
        QString row;
        for (int i = 1; i <= length; ++i)
            row += answerTile(i)->isVisible() ? answerTile(i)->text() : QStringLiteral("#");
        return row;
    }
};

} // namespace voreravu::test
