/*
 * Gives every top-level window the same look and placement: a palette built here that ignores the
 * desktop theme, a font family chosen once per run, a client size, and a centred position.
 * setUpWindow applies these in an order that matters, because centring reads the size just set.
 * FormWindow adds one step to closing, running Wait::cancelFor for the window before Qt's own
 * close handling. startWindowMove lets a frameless window be dragged from any control inside it.
 */
#include "widgets/formwindow.h"

#include "core/wait.h"

#include <QCloseEvent>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace voreravu {

// Fills all three colour groups with the same colours, except that the Disabled group gets gray
// text and a silver highlight, so disabled controls still look greyed out. Only the Window role
// takes the given background.
QPalette fixedPalette(const QColor &background)
{
    QPalette p;
    const QColor lightFace(0xF0, 0xF0, 0xF0);
    const QColor highlight(0x33, 0x99, 0xFF);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? kGray : kBlack;
        p.setColor(group, QPalette::Window, background);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, kWhite);
        p.setColor(group, QPalette::AlternateBase, lightFace);
        p.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        p.setColor(group, QPalette::ToolTipText, kBlack);
        p.setColor(group, QPalette::PlaceholderText, kGray);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, lightFace);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, kWhite);
        p.setColor(group, QPalette::Light, kWhite);
        p.setColor(group, QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
        p.setColor(group, QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(group, QPalette::Dark, kGray);
        p.setColor(group, QPalette::Shadow, QColor(0x69, 0x69, 0x69));
        p.setColor(group, QPalette::Highlight, disabled ? kSilver : highlight);
        p.setColor(group, QPalette::HighlightedText, kWhite);
        p.setColor(group, QPalette::Link, kNavy);
        p.setColor(group, QPalette::LinkVisited, kNavy);
    }
    return p;
}

QString uiFontFamily()
{
    // The lambda runs only on the first call, because it initialises a function-local static, so
    // the font list is scanned once and fonts installed later are never seen.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        // Verdana is tried before DejaVu Sans, and names are compared without regard to case.
        for (const char *name : {"Verdana", "DejaVu Sans"}) {
            const QString candidate = QString::fromLatin1(name);
            if (families.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        // If neither family is installed, the system's general UI font family is used.
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(uiFontFamily());
    // The size is set in pixels, not points, so text size does not follow the screen's logical
    // DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget *window)
{
    // Uses the window's own screen if it has one, otherwise the primary screen; if there is no
    // screen at all, the window is left where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // Centres the frame rectangle, as Qt reports it, within the screen's available area, which
    // excludes taskbars and docks.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setUpWindow(QWidget *window, const WindowSetup &setup)
{
    // setWindowFlags replaces every flag, so the result is a plain window or a frameless one and
    // nothing else.
    window->setWindowFlags(setup.frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
    // An empty title would show the program's name on X11: a blank stands
    // for it.
    window->setWindowTitle(setup.caption.isEmpty() ? QStringLiteral(" ") : setup.caption);
    window->setPalette(fixedPalette(setup.background));
    // Without auto-fill, the palette's Window colour would not be painted behind the children.
    window->setAutoFillBackground(true);
    // setFixedSize sets the minimum and maximum size to the same value, which stops the user from
    // resizing the window.
    if (setup.resizable)
        window->resize(setup.client);
    else
        window->setFixedSize(setup.client);
    // Must come after the size is set, because centring uses the window's current frame size.
    centreOnScreen(window);
}

FormWindow::FormWindow(QWidget *parent)
    : QWidget(parent)
{
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // Runs the cancel for this window before the base handler processes the close event.
    Wait::cancelFor(this);
    QWidget::closeEvent(event);
}

void startWindowMove(QWidget *pressed)
{
    QWidget *top = pressed->window();
    // A window without a native handle yet has nothing to move, so the press is ignored;
    // startSystemMove hands the drag to the window system.
    if (QWindow *handle = top->windowHandle())
        handle->startSystemMove();
}

} // namespace voreravu
