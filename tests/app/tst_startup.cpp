// What the program sets up before its windows: Qt's dialogs in Russian with
// their settings in the program's cache folder, one client per user, and a
// program folder cleared of what earlier runs left.
#include "app/application.h"
#include "app/singleinstance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voreravu;

namespace {

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("left behind");
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        // The user's own folders, as the standard paths find them.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
        QVERIFY(prepareApplication(defaultProgramFolder()));
    }

    void programFolderIsInTheUsersCache()
    {
        QCOMPARE(defaultProgramFolder(), m_home.filePath(QStringLiteral("cache/voreravu")));
    }

    // The save dialog speaks Russian, and what it remembers stays in the
    // cache folder: nothing lands in the user's configuration folder.
    void saveDialogIsRussianAndLeavesNoSettingsBehind()
    {
        QCOMPARE(QFileDialog::tr("Save As"), QStringLiteral("Сохранить как"));
        {
            QFileDialog dialog(nullptr, QStringLiteral("Сохранить картинку"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QStringList buttons = [&dialog] {
                QStringList texts;
                for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
                    texts << b->text();
                return texts;
            }();
            QVERIFY2(buttons.contains(QStringLiteral("&Сохранить")) || buttons.contains(QStringLiteral("Сохранить")),
                     qPrintable(buttons.join(QLatin1Char(','))));
            dialog.reject();
        }
        QCOMPARE(filesBelow(m_home.filePath(QStringLiteral("config"))), QStringList());
        QVERIFY(!filesBelow(defaultProgramFolder() + QStringLiteral("/settings")).isEmpty());
    }

    // A second start finds the first, asks it to come to the front and does
    // not run; once the first has ended, a start runs again.
    void secondStartAsksTheFirstToComeForward()
    {
        QTemporaryDir folder;
        auto first = std::make_unique<SingleInstance>(folder.path());
        // Whatever the process's file mode mask, only this user may call.
        const mode_t mask = umask(0022);
        const bool claimed = first->claim();
        umask(mask);
        QVERIFY(claimed);
        const QFileInfo socket(folder.filePath(QStringLiteral("instance.socket")));
        QVERIFY(socket.exists());
        QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QSignalSpy asked(first.get(), &SingleInstance::activationRequested);

        SingleInstance second(folder.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(asked.count(), 1);

        // A client that ends takes its lock file and socket with it.
        first.reset();
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("instance.lock"))));
        QVERIFY(!QFileInfo::exists(socket.filePath()));
        SingleInstance third(folder.path());
        QVERIFY(third.claim());
    }

    // A client that died without ending leaves its lock file and its socket
    // behind, and maybe a program it started (the browser) still running:
    // the next start takes both over and is then the one that others call to
    // the front.
    void lockOfADeadClientIsTakenOver()
    {
        QTemporaryDir folder;
        // The started program outlives its parent: this process reaps it.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        // Its write end closes when the started program has begun to run.
        int started[2];
        QCOMPARE(pipe2(started, O_CLOEXEC), 0);
        const pid_t crashed = fork();
        QVERIFY(crashed >= 0);
        if (crashed == 0) {
            SingleInstance instance(folder.path());
            if (!instance.claim())
                _exit(1);
            const pid_t program = fork();
            if (program == 0) {
                execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
                _exit(127);
            }
            const bool told = write(started[1], &program, sizeof program) == sizeof program;
            _exit(program > 0 && told ? 0 : 1); // no clean-up, as in a crash
        }
        close(started[1]);
        pid_t program = 0;
        QCOMPARE(read(started[0], &program, sizeof program), qsizetype(sizeof program));
        char rest;
        QCOMPARE(read(started[0], &rest, 1), 0); // the program runs
        close(started[0]);
        const auto stopProgram = qScopeGuard([program] {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        });
        int status = 0;
        QCOMPARE(waitpid(crashed, &status, 0), crashed);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(kill(program, 0), 0);
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("instance.lock"))));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("instance.socket"))));

        SingleInstance next(folder.path());
        QVERIFY(next.claim());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        SingleInstance second(folder.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(asked.count(), 1);
    }

    // The main window's background is compiled in uncompressed, as the RGB32
    // words of the client area (360 x 525) carried in an 8-bit PGM four times
    // as wide, and aligned, so that the window can read the words in place as
    // its image; they are the pixels the JPEG showed.
    void backgroundCanBeReadInPlace()
    {
        const QResource stored(QStringLiteral(":/design/background.rgb32.pgm"));
        QVERIFY(stored.isValid());
        QCOMPARE(stored.compressionAlgorithm(), QResource::NoCompression);
        const QByteArray header("P5\n1440 525\n255\n");
        QCOMPARE(stored.size(), header.size() + 1440 * 525);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(stored.data()), header.size()), header);
        const uchar *words = stored.data() + header.size();
        QCOMPARE(quintptr(words) % alignof(quint32), quintptr(0));

        const QImage shown(QStringLiteral(":/design/background.jpg"), "JPEG");
        QCOMPARE(shown.format(), QImage::Format_RGB32);
        QCOMPARE(QImage(words, 360, 525, 1440, QImage::Format_RGB32), shown);
    }

    void startClearsWhatEarlierRunsLeft()
    {
        QTemporaryDir folder;
        SingleInstance instance(folder.path());
        QVERIFY(instance.claim());
        writeFile(folder.filePath(QStringLiteral("filefromnet.txt")));
        writeFile(folder.filePath(QStringLiteral("backstage-2018-02-11-19-30-5.jpg")));
        writeFile(folder.filePath(QStringLiteral("temp/20180211193005.png")));
        writeFile(folder.filePath(QStringLiteral("settings/QtProject.conf")));
        clearProgramFolder(folder.path());
        const QStringList left = filesBelow(folder.path());
        QVERIFY(!left.contains(QStringLiteral("filefromnet.txt")));
        QVERIFY(!left.contains(QStringLiteral("backstage-2018-02-11-19-30-5.jpg")));
        QVERIFY(!left.contains(QStringLiteral("temp/20180211193005.png")));
        QVERIFY(left.contains(QStringLiteral("settings/QtProject.conf")));
        QVERIFY(left.contains(QStringLiteral("instance.lock")));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("instance.socket"))));
        // The lock still holds and the socket still answers: a second start
        // is refused and calls this one to the front.
        QSignalSpy asked(&instance, &SingleInstance::activationRequested);
        SingleInstance second(folder.path());
        QVERIFY(!second.claim());
        QTRY_COMPARE(asked.count(), 1);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
