// Starts the office suite as a text source, prints the suite's process id, then crashes, so
// that the test can see the suite end with it. With "--stand-in PROGRAM", PROGRAM is started in
// the suite's place, with a session that connects at once.
#include "office/OfficeInstall.h"
#include "office/OfficeSession.h"
#include "office/OfficeTextSource.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
class ConnectingSession final : public OfficeSession
{
public:
    bool connect(const QString &) override { return true; }
    Outcome documentText(const QString &, int, QString &) override { return Outcome::DocumentFailed; }
    void disconnect() override {}
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::unique_ptr<OfficeTextSource> suite;
    if (arguments.size() > 2 && arguments[1] == u"--stand-in")
        suite = std::make_unique<OfficeTextSource>(OfficeTextSource::StandIn{
            [] { return std::make_unique<ConnectingSession>(); }, arguments[2], {}});
    else
        suite = std::make_unique<OfficeTextSource>(arguments.value(1), FindOfficeProgramFolder());
    if (!suite->isAvailable())
        return 2;
    std::printf("%lld\n", suite->suiteProcessId());
    std::fflush(stdout);
#ifdef Q_OS_WIN
    // Ended as the system ends a crashed program, with no report box in the way.
    TerminateProcess(GetCurrentProcess(), 3);
#endif
    std::abort();
}
