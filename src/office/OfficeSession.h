#pragma once

#include <QString>

// The calls into a running office suite. The plugin that links the suite's own libraries
// implements it, so that the program itself starts on a machine without the suite.
class OfficeSession
{
public:
    enum class Outcome { Text, DocumentFailed, ConnectionLost };

    virtual ~OfficeSession() = default;

    // Connects to a suite that accepts connections on the named pipe; false when it does not
    // answer (yet).
    virtual bool connect(const QString &pipeName) = 0;
    // Loads the document hidden, reads the text of its body (paragraph ends CR LF, line breaks
    // LF), waits the given time with the document open, closes it. On failure, describes what
    // went wrong in `text`.
    virtual Outcome documentText(const QString &url, int settleMilliseconds, QString &text) = 0;
    // Drops every reference into the suite.
    virtual void disconnect() = 0;
    // Called from another thread when a document has kept the suite busy too long, right after
    // the suite's processes were ended: a call still waiting in documentText must return. The
    // suite's own bridge notices the ended process by itself, so the plugin needs nothing here.
    virtual void abort() {}
};

// The plugin's one entry point.
using CreateOfficeSession = OfficeSession *(*)();
inline constexpr char createOfficeSessionSymbol[] = "quillery_create_office_session";
