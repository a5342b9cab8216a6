// snapshots DIR: runs every registered scene against the content server and
// writes its PNGs into DIR. Each scene starts from a fresh set of windows;
// downloads go to a program folder of the run's own, removed at the end.
#include "snapshots.h"

#include "app/tform1.h"
#include "core/utilities.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace snapshots {

namespace {
// One registered scene: its display name for error messages and the function that drives it.
struct Entry {
    const char *name;
    Scene scene;
};

// A function-local static, so Register objects in other files can add entries during static
// initialization, whatever order those files initialize in.
std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

Register::Register(const char *name, Scene scene)
{
    // Scenes run in the order they were registered.
    registry().push_back({name, std::move(scene)});
}

Context::Context(const QString &outputFolder, const QString &programFolder)
    : m_folder(outputFolder)
    , m_parts(voreravu::programServices(m_random))
{
    // Downloads go to the run's temporary folder, not to the usual program folder.
    m_parts.programFolder = programFolder;
    // A snapshot run opens no browser and asks for no file.
    m_parts.openDocument = [](const QString &) {};
    m_parts.chooseSaveFile = [](QObject *, const QString &, const QString &, const QString &) { return QString(); };
}

// The windows go before the random source their services point to.
Context::~Context() = default;

voreravu::Registry &Context::registry()
{
    // Created on first use and owned by this Context, so each scene gets its own fresh windows.
    if (!m_registry)
        m_registry = std::make_unique<voreravu::Registry>(m_parts);
    return *m_registry;
}

voreravu::TForm2 &Context::gallery()
{
    if (!m_gallery)
        m_gallery = std::make_unique<voreravu::TForm2>(voreravu::Services(m_parts));
    return *m_gallery;
}

voreravu::TForm10 &Context::results()
{
    if (!m_results)
        m_results = std::make_unique<voreravu::TForm10>(voreravu::Services(m_parts));
    return *m_results;
}

void Context::missing(const char *name)
{
    std::fprintf(stderr, "snapshots: no control named %s\n", name);
    // The scene keeps going; the run only ends up marked as failed.
    m_failed = true;
}

void Context::click(QWidget *widget)
{
    if (!widget)
        return;
    // Press and release both go to the widget's centre, sent one after the other through
    // sendEvent.
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void Context::hover(QWidget *widget)
{
    if (!widget)
        return;
    // Only an enter event at (1, 1) is sent; no mouse move follows.
    const QPointF local(1, 1);
    QEnterEvent enter(local, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &enter);
}

void Context::save(QWidget *widget, const QString &name)
{
    // Grabs the whole top-level window of the widget, not just the widget.
    QWidget *window = widget->window();
    const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A failed save marks the scene failed; a successful one prints the path on stdout.
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "snapshots: cannot write %s\n", qPrintable(path));
        m_failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Context::wait(int milliseconds)
{
    voreravu::Delay(quint32(milliseconds));
}

} // namespace snapshots

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly one argument: the output folder.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: snapshots DIR\n");
        return 2;
    }
    // The temporary folder is removed when it goes out of scope at the end of main.
    QTemporaryDir programFolder;
    if (!programFolder.isValid()) {
        std::fprintf(stderr, "snapshots: cannot make a program folder\n");
        return 1;
    }
    if (!voreravu::prepareApplication(programFolder.path()))
        return 1;
    // An existing folder is accepted as it is.
    QDir().mkpath(args[1]);
    bool failed = false;
    for (const auto &entry : snapshots::registry()) {
        // A new Context for each scene, destroyed at the end of the iteration, so no window
        // carries over to the next scene.
        snapshots::Context context(args[1], programFolder.path());
        entry.scene(context);
        if (context.failed())
            std::fprintf(stderr, "snapshots: scene \"%s\" failed\n", entry.name);
        // A failing scene does not stop the others; the exit code is 1 if any scene failed.
        failed = failed || context.failed();
    }
    return failed ? 1 : 0;
}
