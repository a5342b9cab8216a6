#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace contentgen {

// Where a drawer's pictures go: the demo content server's folder, the main
// window's compiled-in design pictures, or the installed program icons.
enum class Target { Content, Design, Icons };

// Writes one picture; the format follows the file name's extension.
using Save = std::function<void(const QString &relativePath, const QImage &image)>;
using Drawer = std::function<void(const Save &save)>;

// Registers a drawer at static initialisation: one object per draw_*.cpp.
struct Register {
    Register(Target target, const char *name, Drawer drawer);
};

} // namespace contentgen
