#pragma once

#include "app/application.h"
#include "core/random.h"
#include "core/services.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace voreravu {
class TForm2;
class TForm10;
} // namespace voreravu

namespace snapshots {

// What a scene gets: the program's services against the content server,
// the program's windows or a gallery or results window of its own, each
// made on first use, and a way to write a window as it looks now.
class Context
{
public:
    Context(const QString &outputFolder, const QString &programFolder);
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    // The services the windows get: the program's own, with downloads kept
    // in the run's program folder, no browser and no save dialog. A scene
    // may change them before its first window is made.
    voreravu::Services::Parts &parts() { return m_parts; }

    // The program's ten windows, connected as at start.
    voreravu::Registry &registry();
    voreravu::TForm2 &gallery();
    voreravu::TForm10 &results();

    // The named control inside the window; reports the scene as failed when
    // the window has none.
    template <typename T>
    T *find(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            missing(name);
        return found;
    }

    // A left click in the middle of the widget, pressed and released.
    void click(QWidget *widget);
    // The mouse entering the widget.
    void hover(QWidget *widget);

    // Writes the widget's window, as rendered now, to <folder>/<name>.png.
    void save(QWidget *widget, const QString &name);
    // Lets timers and pending events run for the given time.
    void wait(int milliseconds);
    bool failed() const { return m_failed; }

private:
    void missing(const char *name);

    QString m_folder;
    voreravu::Random m_random{1};
    voreravu::Services::Parts m_parts;
    std::unique_ptr<voreravu::Registry> m_registry;
    std::unique_ptr<voreravu::TForm2> m_gallery;
    std::unique_ptr<voreravu::TForm10> m_results;
    bool m_failed = false;
};

using Scene = std::function<void(Context &)>;

// Registers a scene at static initialisation: one object per scene.
struct Register {
    Register(const char *name, Scene scene);
};

} // namespace snapshots
