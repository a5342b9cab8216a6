// contentgen --content DIR | --design DIR | --icons DIR [FILE...]
// Draws every registered picture of the chosen target (or only the named
// files) into DIR. The pictures are drawn deterministically, so a rebuild
// gives the same files.
#include "contentgen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageWriter>

#include <cstdio>
#include <vector>

namespace contentgen {

namespace {
struct Entry {
    Target target;
    const char *name;
    Drawer drawer;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

Register::Register(Target target, const char *name, Drawer drawer)
{
    registry().push_back({target, name, std::move(drawer)});
}

} // namespace contentgen

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QHash<QString, contentgen::Target> targets{{QStringLiteral("--content"), contentgen::Target::Content},
                                                     {QStringLiteral("--design"), contentgen::Target::Design},
                                                     {QStringLiteral("--icons"), contentgen::Target::Icons}};
    if (args.size() < 3 || !targets.contains(args[1])) {
        std::fprintf(stderr, "usage: contentgen --content DIR | --design DIR | --icons DIR [FILE...]\n");
        return 2;
    }
    // Named files: only these are written (each window compiles in its own).
    QStringList wanted = args.mid(3);
    const contentgen::Target target = targets.value(args[1]);
    const QString root = args[2];
    bool ok = true;
    const contentgen::Save save = [&](const QString &relativePath, const QImage &image) {
        if (args.size() > 3 && !args.mid(3).contains(relativePath))
            return;
        wanted.removeAll(relativePath);
        const QString path = root + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImageWriter writer(path);
        const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
        writer.setFormat(suffix == "jpg" ? QByteArray("jpeg") : suffix);
        if (suffix == "jpg" || suffix == "jpeg")
            writer.setQuality(90);
        if (!writer.write(image)) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    };
    for (const auto &entry : contentgen::registry()) {
        if (entry.target == target)
            entry.drawer(save);
    }
    for (const QString &missing : wanted) {
        std::fprintf(stderr, "contentgen: no picture is drawn as %s\n", qPrintable(missing));
        ok = false;
    }
    return ok ? 0 : 1;
}
