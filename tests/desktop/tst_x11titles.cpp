// The program's windows on a real X server. Qt's xcb platform appends the
// application display name to each title it hands the window manager
// ("Анаграммы — Zozaza | Voreravu"); every window must reach the desktop
// with exactly its own caption and with the program's window class. A dark
// desktop palette must not change how the windows look: each sets its own.
//
// The test starts its own Xvfb (the -displayfd option picks a free display
// number) before the application object exists, and reads the window
// properties back with xprop.
#include "app/application.h"
#include "app/tform1.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>

using namespace voreravu;

namespace {

// The virtual X server the test runs on; it dies with the test.
class VirtualDisplay
{
public:
    ~VirtualDisplay() { stop(); }

    bool start()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start();
        if (!m_server.waitForStarted(10000)) {
            std::fprintf(stderr, "Cannot start Xvfb (Debian package xvfb): %s\n",
                         qPrintable(m_server.errorString()));
            return false;
        }
        // Xvfb writes the display number it took once it accepts clients.
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(20000))
            number += m_server.readAllStandardOutput();
        bool ok = false;
        number.trimmed().toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "Xvfb gave no display number\n");
            return false;
        }
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }

    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// The quoted strings of an xprop line such as
//   WM_CLASS = "tst_x11titles", "Voreravu"
// with xprop's escapes undone (\" \\ and octal bytes); null when xprop does
// not find the property.
std::optional<QStringList> quotedValues(const QByteArray &line)
{
    const qsizetype equals = line.indexOf(" = ");
    if (equals < 0)
        return std::nullopt;
    QStringList values;
    QByteArray current;
    bool inside = false;
    for (qsizetype i = equals + 3; i < line.size(); ++i) {
        const char c = line[i];
        if (!inside) {
            if (c == '"')
                inside = true;
            continue;
        }
        if (c == '"') {
            values << QString::fromUtf8(current);
            current.clear();
            inside = false;
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            if (next >= '0' && next <= '7') {
                int byte = 0;
                int digits = 0;
                for (--i; digits < 3 && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '7'; ++digits)
                    byte = byte * 8 + (line[++i] - '0');
                current.append(char(byte));
            } else {
                current.append(next);
            }
        } else {
            current.append(c);
        }
    }
    return values;
}

// One property of an X window, read by xprop in a UTF-8 locale.
std::optional<QStringList> windowProperty(WId window, const char *property)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
                                          QString::fromLatin1(property)});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) {
        qWarning("xprop (Debian package x11-utils) failed: %s", qPrintable(xprop.errorString()));
        return std::nullopt;
    }
    return quotedValues(xprop.readAllStandardOutput().trimmed());
}

QString windowName(QWidget *window)
{
    const std::optional<QStringList> values = windowProperty(window->winId(), "_NET_WM_NAME");
    if (!values)
        return QStringLiteral("<no _NET_WM_NAME>");
    return values->join(QStringLiteral("|"));
}

// The top-level windows of the program but the given ones: TForm1, TForm2
// ... in that order.
QList<QWidget *> programWindows(const QWidgetList &except = {})
{
    QMap<int, QWidget *> byNumber;
    const QByteArray prefix("voreravu::TForm");
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QByteArray className(widget->metaObject()->className());
        if (className.startsWith(prefix) && !except.contains(widget))
            byNumber.insert(className.mid(prefix.size()).toInt(), widget);
    }
    return byNumber.values();
}

// A dark desktop palette, as a dark desktop theme hands it to Qt.
QPalette darkPalette()
{
    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(0xEE, 0xEE, 0xEE);
        p.setColor(group, QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
        p.setColor(group, QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, QColor(0xFF, 0x50, 0x50));
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(group, QPalette::Mid, QColor(0x30, 0x30, 0x30));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(group, QPalette::Shadow, QColor(0x00, 0x00, 0x00));
        p.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        p.setColor(group, QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(group, QPalette::Link, QColor(0x6A, 0xB0, 0xFF));
        p.setColor(group, QPalette::LinkVisited, QColor(0xB0, 0x8A, 0xFF));
    }
    return p;
}

// The widgets (deepest first) under the pixels where two pictures of a
// window differ, for the failure message.
QStringList widgetsAt(QWidget *window, const QImage &a, const QImage &b)
{
    QStringList names;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            QWidget *under = window->childAt(x, y);
            if (!under)
                under = window;
            const QString name = QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6)")
                                     .arg(QString::fromLatin1(under->metaObject()->className()),
                                          under->objectName())
                                     .arg(under->mapTo(window, QPoint()).x())
                                     .arg(under->mapTo(window, QPoint()).y())
                                     .arg(under->width())
                                     .arg(under->height());
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

} // namespace

class X11TitlesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // The program's own services, except that downloads fail at once and
    // nothing is handed to the desktop: the windows need no content here.
    Services::Parts services(Random &random)
    {
        Services::Parts parts = programServices(random);
        parts.programFolder = m_folder.path();
        parts.fetch = [](const QString &, const QString &, QObject *) { return FetchOutcome::Failed; };
        parts.openDocument = [](const QString &) {};
        return parts;
    }

    // Every window made under the current application palette, and how
    // each one draws itself.
    struct Drawn {
        Random random{7};
        std::unique_ptr<Registry> registry;
        QList<QWidget *> windows;
        QList<QImage> pictures;
    };
    void drawWindows(Drawn &drawn)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        drawn.registry = std::make_unique<Registry>(services(drawn.random), Registry::Creation::AllNow);
        drawn.windows = programWindows(before);
        for (QWidget *window : drawn.windows)
            drawn.pictures << window->grab().toImage();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(prepareApplication(m_folder.path()));
    }

    void titlesAreTheCaptions()
    {
        Random random(7);
        Registry registry(services(random), Registry::Creation::AllNow);
        const QList<QWidget *> windows = programWindows();
        QCOMPARE(windows.size(), 10);
        for (QWidget *window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // Fixed texts for a few windows, so the comparison does not rest on
        // the windows' own idea of their titles alone.
        QCOMPARE(windowName(windows[0]), QStringLiteral("Zozaza | Voreravu"));
        QCOMPARE(windowName(windows[2]), QStringLiteral("Анаграммы"));
        QCOMPARE(windowName(windows[9]), QStringLiteral("Результаты"));
        // Every window is checked before the verdict, so one failure lists
        // them all. A window may retitle itself once shown (the gallery
        // starts loading): its X title gets a moment to settle.
        QStringList wrong;
        for (QWidget *window : windows) {
            const QString className = QString::fromLatin1(window->metaObject()->className());
            // The verdict is the comparison below, not whether the wait ended early.
            (void)QTest::qWaitFor([&] { return windowName(window) == window->windowTitle(); }, 3000);
            const QString name = windowName(window);
            if (name != window->windowTitle()) {
                wrong << QStringLiteral("%1: the title is \"%2\", the caption \"%3\"")
                             .arg(className, name, window->windowTitle());
            }
            const std::optional<QStringList> windowClass = windowProperty(window->winId(), "WM_CLASS");
            // The class is what the desktop entry's StartupWMClass names.
            if (!windowClass || windowClass->size() != 2 || windowClass->at(1) != QStringLiteral("voreravu")) {
                wrong << QStringLiteral("%1: WM_CLASS is %2")
                             .arg(className, windowClass ? windowClass->join(QStringLiteral(", "))
                                                         : QStringLiteral("missing"));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void darkDesktopPaletteChangesNothing()
    {
        Drawn plain;
        drawWindows(plain);
        QCOMPARE(plain.windows.size(), 10);
        const QPalette original = QApplication::palette();
        QApplication::setPalette(darkPalette());
        Drawn dark;
        drawWindows(dark);
        QApplication::setPalette(original);
        QCOMPARE(dark.windows.size(), plain.windows.size());

        QStringList differences;
        for (qsizetype i = 0; i < plain.windows.size(); ++i) {
            if (plain.pictures[i] == dark.pictures[i])
                continue;
            QWidget *window = dark.windows[i];
            differences << QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(": ") +
                               widgetsAt(window, plain.pictures[i], dark.pictures[i]).join(QStringLiteral("; "));
        }
        QVERIFY2(differences.isEmpty(),
                 qPrintable(QStringLiteral("drawn differently under a dark palette:\n") +
                            differences.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    VirtualDisplay display;
    if (!display.start())
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.name().toLocal8Bit());
    int result = 0;
    {
        // Gone before its X server is.
        QApplication application(argc, argv);
        X11TitlesTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    display.stop();
    return result;
}

#include "tst_x11titles.moc"
