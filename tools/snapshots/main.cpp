// snapshots DIR: runs every registered scene against the content server and
// writes its PNGs into DIR. Each scene starts from a fresh set of windows.
#include "snapshots.h"

#include "core/utilities.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace snapshots {

namespace {
struct Entry {
    const char *name;
    Scene scene;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

Register::Register(const char *name, Scene scene)
{
    registry().push_back({name, std::move(scene)});
}

Context::Context(const QString &outputFolder)
    : m_folder(outputFolder)
{
}

voreravu::Forms &Context::forms()
{
    return m_forms;
}

void Context::save(QWidget *widget, const QString &name)
{
    QWidget *window = widget->window();
    const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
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

bool Context::failed() const
{
    return m_failed;
}

} // namespace snapshots

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: snapshots DIR\n");
        return 2;
    }
    if (!voreravu::PrepareApplication())
        return 1;
    QDir().mkpath(args[1]);
    bool failed = false;
    for (const auto &entry : snapshots::registry()) {
        snapshots::Context context(args[1]);
        entry.scene(context);
        failed = failed || context.failed();
    }
    return failed ? 1 : 0;
}
