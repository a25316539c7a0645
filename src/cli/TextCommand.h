#pragma once

#include "cli/CommandStreams.h"

#include <QString>
#include <QStringList>

// `quillery-cli text [OPTIONS] FILE|FOLDER...`: prints each document's whole text. It takes the
// documents and the shared options of the extraction commands, with --format plain|jsonl and
// --form text|lines: "text" (the default) gives the text as people read it, each paragraph end
// and line break a line feed and tabs kept; "lines" gives the text the extraction commands cut
// into lines. Output keeps the order of the documents. Returns the exit status: 0 when every
// document was read, 1 when any failed, 2 on bad usage.
int RunTextCommand(const QStringList &arguments, const CommandStreams &streams);

// One JSON line for a document: {"path": ..., "text": ...} or {"path": ..., "error": ...}.
QByteArray TextJsonLine(const QString &path, const char *key, const QString &value);
