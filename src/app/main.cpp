#include "app/DisplayGuard.h"
#include "app/Form1.h"
#include "app/StartOptions.h"
#include "platform/DocumentHandOver.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// Brings the window to the front for a hand-over; the launcher's token lets the desktop allow it.
void comeToFront(QWidget &window, const QString &activationToken)
{
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}


// --help, --version and --list-documents, which need no window and so no display.
int runWithoutWindow(const StartOptions &options)
{
    if (options.help || options.version) {
        std::fputs(options.help ? qPrintable(StartUsage()) : "quillery " QUILLERY_VERSION "\n", stdout);
        return 0;
    }
    DocumentHandOver handOver;
    const std::optional<QStringList> entries = handOver.runningFileList();
    if (!entries) {
        std::fputs("quillery: no Quillery window is running\n", stderr);
        return 1;
    }
    for (const QString &entry : *entries)
        std::puts(QFile::encodeName(entry).constData());
    return 0;
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // What --help, --version and --list-documents print is read by scripts: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Qt's own options (-platform, -style, ...) are still among these arguments; they matter
    // only once the window system starts.
    const StartOptions early = ReadStartOptions(argumentsOf(argc, argv));
    if (early.help || early.version || early.listDocuments) {
        const QCoreApplication application(argc, argv);
        return runWithoutWindow(early);
    }
    std::optional<QApplication> started;
    {
        const DisplayGuard guard(QStringLiteral("quillery: the window needs a graphical display, and none can be "
                                                "reached; quillery-cli works without one"));
        started.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Quillery"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLERY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quillery"));

    const StartOptions options = ReadStartOptions(QApplication::arguments().mid(1));
    if (!options.unknownOption.isEmpty()) {
        std::fprintf(stderr, "quillery: unknown option %s\n\n%s", qPrintable(options.unknownOption),
                     qPrintable(StartUsage()));
        return 2;
    }
    DocumentHandOver handOver;
    const QString workingFolder = QDir::currentPath();
    if (handOver.start(options.documents, workingFolder) == DocumentHandOver::Start::HandedOver)
        return 0;

    Form1 window(Services::desktop());
    if (auto *prompts = dynamic_cast<QtPrompts *>(window.services().prompts.get()))
        prompts->setOwner(&window);
    if (auto *dialogs = dynamic_cast<QtFileDialogs *>(window.services().fileDialogs.get()))
        dialogs->setOwner(&window);
    handOver.setFileList([&window] { return window.fileListEntries(); });
    window.Form_Load();
    window.show();
    // Once the window has shown itself: the documents it was started with, then any handed over
    // meanwhile, then each as it comes.
    QTimer::singleShot(0, &window, [&] {
        if (!options.documents.isEmpty())
            window.OpenDocuments(options.documents, workingFolder);
        handOver.setReceiver([&window](const QStringList &arguments, const QString &folder, const QString &token) {
            comeToFront(window, token);
            window.OpenDocuments(arguments, folder);
        });
    });
    return QApplication::exec();
}
