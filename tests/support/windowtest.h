#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace voreravu {
class TimerStep;
}

namespace voreravu::test {

// The child of the given name (the name the window's design gives it), or
// nullptr with a warning naming what is missing.
template <typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// The child of the given name; the test program stops at once when there is
// none, since every later step would only crash on it.
template <typename T>
T *require(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// The PNG file of a picture, as the content server holds its pictures; the
// second form is a picture of one colour.
QByteArray png(const QImage &image);
QByteArray png(const QSize &size, const QColor &color);

// A left click in the widget's top-left corner, as the player would make it.
void click(QWidget *widget);

// Runs the timer steps below some roots on a virtual clock, in the order
// their timers would fire, without waiting for real time: a step enabled
// meanwhile is due one interval after it was seen enabled; a step that runs
// on keeps its rhythm.
class StepClock
{
public:
    explicit StepClock(QList<QObject *> roots);

    // Moves the clock on, ticking every step that falls due on the way.
    void advance(int milliseconds);
    // Moves the clock on until no step runs; false when some still run
    // after the given time.
    bool settle(int limitMilliseconds = 60000);
    // The names of the steps that run now.
    QStringList running() const;
    qint64 now() const { return m_now; }

private:
    QList<TimerStep *> steps() const;
    void refresh();

    QList<QPointer<QObject>> m_roots;
    QHash<TimerStep *, qint64> m_due;
    qint64 m_now = 0;
};

} // namespace voreravu::test
