#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// Watches the start of the window system. Qt aborts when no display can be reached (no
// DISPLAY, a server gone, no platform plugin): while a guard lives, that fatal message instead
// ends the program with one line saying what is needed, and the status 1. The messages Qt
// gives meanwhile are held back and passed on when the guard ends, for a start that succeeds.
class DisplayGuard
{
public:
    explicit DisplayGuard(QString noDisplayLine);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QString m_noDisplayLine;
    QtMessageHandler m_previous = nullptr;
    struct Held
    {
        QtMsgType type;
        QString message;
    };
    std::vector<Held> m_held;
};
