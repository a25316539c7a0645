// The office suite as a text source: how long it takes to start, and to read each document
// (the one-second wait with the document open left out).
// Usage: bench_office FILE...
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    OfficeTextSource suite(OfficeTextSource::DefaultPluginPath(), FindOfficeProgramFolder());
    suite.setSettleMilliseconds(0);
    QElapsedTimer timer;
    timer.start();
    if (!suite.isAvailable()) {
        std::puts("the office suite cannot be used here");
        return 1;
    }
    std::printf("start-up: %lld ms\n", timer.elapsed());
    std::vector<qint64> times;
    for (int i = 1; i < argc; ++i) {
        timer.restart();
        try {
            suite.documentText(QString::fromLocal8Bit(argv[i]));
        } catch (...) {
        }
        times.push_back(timer.elapsed());
    }
    if (times.empty())
        return 0;
    std::vector<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%zu documents: first %lld ms, median %lld ms, longest %lld ms\n", times.size(), times.front(),
                sorted[sorted.size() / 2], sorted.back());
}
