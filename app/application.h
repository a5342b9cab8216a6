#pragma once

#include "core/random.h"
#include "core/services.h"

#include <QString>

#include <memory>

namespace voreravu {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class SingleInstance;

// The services of the running program: the compiled-in content root, the
// program folder in the user's cache, downloads through libcurl under a
// wait, the desktop's browser and Qt's own save dialog, the system clock and
// the given random source.
Services::Parts programServices(Random &random);

// The program folder: this program's folder in the user's cache.
QString defaultProgramFolder();

// The ten windows of the program, each a single instance that lives until
// the program ends, and the services they share. Only the main window is
// shown at start.
class Registry
{
public:
    // Creates the windows in their fixed order, TForm1 first, and connects
    // the main window to the windows it opens. With Creation::AfterFirstPaint
    // only the main window is made here; the other nine follow, in order, as
    // soon as the main window has painted for the first time, so the player
    // sees it without waiting for windows that are still hidden. The main
    // window takes no click before that.
    enum class Creation { AllNow, AfterFirstPaint };
    explicit Registry(const Services::Parts &services, Creation creation = Creation::AllNow);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    TForm1 &form1() const { return *m_form1; }
    // True once every window exists and is connected.
    bool ready() const { return m_form10 != nullptr; }

    // Creates windows 2 to 10 and connects them, unless done already.
    void createHiddenWindows();

private:
    Services m_services;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<TForm4> m_form4;
    std::unique_ptr<TForm5> m_form5;
    std::unique_ptr<TForm6> m_form6;
    std::unique_ptr<TForm7> m_form7;
    std::unique_ptr<TForm8> m_form8;
    std::unique_ptr<TForm9> m_form9;
    std::unique_ptr<TForm10> m_form10;
};

// Sets up the application object: its name, Qt's Russian translations for
// the standard dialogs, Qt's own settings (the save dialog's) kept in the
// program folder, and the check that Windows-1251 text can be converted.
// Returns false (after telling the player) when the program cannot run.
bool prepareApplication(const QString &programFolder);

// Loads Qt's Russian translations when the machine has them; false when not.
bool loadRussianTranslations();

// The running client as the program starts it: Qt set up, one client per
// user, the program folder cleared of what earlier runs left, the windows
// made (the hidden ones after the main window's first paint) and the main
// window shown; a second start calls this one to the front.
class Client
{
public:
    enum class Start { Running, AnotherRuns, CannotRun };

    Client();
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    Start start();
    // The windows, once start() has answered Running.
    Registry &registry() const { return *m_registry; }

private:
    std::unique_ptr<SingleInstance> m_instance;
    Random m_random;
    std::unique_ptr<Registry> m_registry; // goes first: the windows before the lock
};

} // namespace voreravu
