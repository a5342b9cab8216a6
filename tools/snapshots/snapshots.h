#pragma once

#include "app/application.h"

#include <QString>

#include <functional>

class QWidget;

namespace snapshots {

// What a scene gets: a fresh set of the ten windows, and a way to write a
// window as it looks now.
class Context
{
public:
    explicit Context(const QString &outputFolder);
    voreravu::Forms &forms();
    // Writes the widget's window, as rendered now, to <folder>/<name>.png.
    void save(QWidget *widget, const QString &name);
    // Lets timers and pending events run for the given time.
    void wait(int milliseconds);
    bool failed() const;

private:
    QString m_folder;
    voreravu::Forms m_forms;
    bool m_failed = false;
};

using Scene = std::function<void(Context &)>;

// Registers a scene at static initialisation: one object per scene.
struct Register {
    Register(const char *name, Scene scene);
};

} // namespace snapshots
