/*
 * Shared helpers for the form windows: choose one interface font family and build fonts from it,
 * fix a window's size and centre it, and hand a drag on any child widget to the window system.
 */
#include "app/widgets/formwindow.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace voreravu {

QString UiFontFamily()
{
    // The static local picks the family once, on the first call, and every later call returns that
    // same choice.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        // Verdana is preferred and DejaVu Sans is the fallback; if neither is installed, the
        // system's general font is used.
        for (const char *name : {"Verdana", "DejaVu Sans"}) {
            const QString candidate = QString::fromLatin1(name);
            if (families.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont UiFont(int pixelSize, bool bold)
{
    QFont font(UiFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void CentreOnScreen(QWidget *window)
{
    // A window not yet on a screen uses the primary screen; with no screen at all it is not moved.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // Centring the frame geometry, which includes any decoration, within the available area keeps
    // the window clear of panels.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetUpFormWindow(QWidget *window, const QString &caption, int clientWidth, int clientHeight)
{
    window->setWindowTitle(caption);
    window->setFixedSize(clientWidth, clientHeight);
    CentreOnScreen(window);
}

void StartWindowMove(QWidget *pressed)
{
    QWidget *top = pressed->window();
    // A window with no native handle yet ignores the press.
    if (QWindow *handle = top->windowHandle())
        handle->startSystemMove();
}

} // namespace voreravu
