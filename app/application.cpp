/*
 * Builds and starts the running client. Client::start first prepares the Qt application: its name,
 * the settings paths, the translations and the Windows-1251 check. It then claims the
 * single-instance lock in the program folder, clears what earlier runs left, seeds the random
 * source and hands the program's services to a Registry. The Registry makes the main window at
 * once and the other nine after its first paint, then connects them to it. A later start that
 * finds the lock taken brings this client's main window to the front through the
 * activationRequested connection.
 */
#include "app/application.h"

#include "app/singleinstance.h"
#include "app/tform1.h"
#include "core/contentfetch.h"
#include "core/cp1251.h"
#include "core/wait.h"
#include "minigames/tform3.h"
#include "minigames/tform4.h"
#include "minigames/tform5.h"
#include "minigames/tform6.h"
#include "trial/tform7.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "widgets/inputhold.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace voreravu {

QString defaultProgramFolder()
{
    // The same path that ProgramFolder in contentfetch.cpp builds when no test override is set, so
    // the two must stay in step.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/voreravu");
}

// Each call builds fresh parts. The callables capture nothing, and only random points into the
// caller's object, so that Random must outlive every Services made from these parts; Client keeps
// it as a member that is destroyed after the registry.
Services::Parts programServices(Random &random)
{
    Services::Parts parts;
    parts.contentRoot = QStringLiteral(VORERAVU_CONTENT_ROOT);
    parts.programFolder = defaultProgramFolder();
    parts.fetch = [](const QString &address, const QString &target, QObject *owner) {
        return FetchWhileWaiting(address, target, owner);
    };
    parts.openDocument = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    // A non-widget parent gives a null QWidget from qobject_cast, and the dialog then opens
    // without a parent.
    parts.chooseSaveFile = [](QObject *parent, const QString &title, const QString &filter,
                              const QString &proposedName) {
        // Qt's own dialog, the same on every desktop.
        return QFileDialog::getSaveFileName(qobject_cast<QWidget *>(parent), title, proposedName, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    parts.random = &random;
    return parts;
}

// The input policy is installed before any window exists, so every window's waits use it from the
// start.
Registry::Registry(const Services::Parts &services, Creation creation)
    : m_services(services)
{
    // Clicks and keys made while a step waits act once it is over.
    Wait::setInputPolicy(std::make_shared<ReplayingInputPolicy>());
    m_form1 = std::make_unique<TForm1>(m_services);
    if (creation == Creation::AllNow) {
        createHiddenWindows();
        return;
    }
    // The connection is queued, so the nine windows are made after the paint event has returned,
    // not inside it. Its context is the main window the Registry owns, so the connection ends no
    // later than the Registry.
    QObject::connect(m_form1.get(), &TForm1::firstPainted, m_form1.get(),
                     [this] { createHiddenWindows(); }, Qt::QueuedConnection);
}

void Registry::createHiddenWindows()
{
    // m_form2 is the first window made, so a repeat call, for example after Creation::AllNow,
    // changes nothing.
    if (m_form2)
        return;
    m_form2 = std::make_unique<TForm2>(m_services);
    m_form3 = std::make_unique<TForm3>(m_services);
    m_form4 = std::make_unique<TForm4>(m_services);
    m_form5 = std::make_unique<TForm5>(m_services);
    m_form6 = std::make_unique<TForm6>(m_services);
    m_form7 = std::make_unique<TForm7>(m_services);
    m_form8 = std::make_unique<TForm8>(m_services);
    m_form9 = std::make_unique<TForm9>(m_services);
    m_form10 = std::make_unique<TForm10>(m_services);
    // The trial windows are linked before the main window gets its peers, and connectWindows is
    // last because it also turns the main window's clicks on.
    m_form7->connectWindows(*m_form8, *m_form9);
    m_form1->connectWindows({*m_form2, *m_form3, *m_form4, *m_form5, *m_form6, *m_form7, *m_form10});
}

// The members go in reverse order: the other windows first, then the main
// window that was handed them.
Registry::~Registry() = default;

bool loadRussianTranslations()
{
    // The translator's parent is the application object, so it lives as long as the application;
    // on a failed load it is deleted at once.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool prepareApplication(const QString &programFolder)
{
    QApplication::setApplicationName(QStringLiteral("voreravu"));
    QGuiApplication::setDesktopFileName(QStringLiteral("voreravu"));
    // No display name: Qt would append it to every window's title.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs remember their state in Qt's settings: kept in the
    // program's cache folder, never in the user's configuration folder.
    const QString settings = programFolder + QStringLiteral("/settings");
    // Both formats are redirected, so whichever one Qt's dialogs use ends up in <program
    // folder>/settings, which clearProgramFolder keeps.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    // The result is ignored: without the translations the dialogs keep Qt's untranslated texts and
    // the program still runs.
    loadRussianTranslations();
    // The check comes after the translator is installed, so the message box's buttons can already
    // be in Russian.
    if (!Cp1251Available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Zozaza | Voreravu"),
                              QStringLiteral("В этой сборке Qt нет кодировки Windows-1251: программа не может работать."));
        return false;
    }
    return true;
}

Client::Client() = default;

Client::~Client() = default;

Client::Start Client::start()
{
    const QString programFolder = defaultProgramFolder();
    if (!prepareApplication(programFolder))
        return Start::CannotRun;
    // The lock is claimed before anything is deleted, so a second start never clears files that
    // the running client is using.
    m_instance = std::make_unique<SingleInstance>(programFolder);
    if (!m_instance->claim())
        return Start::AnotherRuns;
    // The clearing runs only once this process holds the lock.
    clearProgramFolder(programFolder);

    m_random.seedFromClock();
    m_registry = std::make_unique<Registry>(programServices(m_random), Registry::Creation::AfterFirstPaint);
    TForm1 &mainWindow = m_registry->form1();
    // The lambda captures the window by reference. The window is also the connection's context, so
    // the connection ends when the registry destroys the window, and the registry is destroyed
    // before m_instance.
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, &mainWindow, [&mainWindow] {
        mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    // Showing leads to the first paint, which in turn makes the hidden windows through the queued
    // connection in Registry.
    mainWindow.show();
    return Start::Running;
}

} // namespace voreravu
