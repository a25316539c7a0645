// Starts the office suite as a text source, prints the suite's process id, then crashes, so
// that the test can see the suite end with it.
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    OfficeTextSource suite(QString::fromLocal8Bit(argv[1]), FindOfficeProgramFolder());
    if (!suite.isAvailable())
        return 2;
    std::printf("%lld\n", suite.suiteProcessId());
    std::fflush(stdout);
    std::abort();
}
