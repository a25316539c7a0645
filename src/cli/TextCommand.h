#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// `quillery-cli text [--json] [--jobs N] [--source embedded|auto|office] FILE...`: prints each
// document's text as the extraction commands see it. Documents are read by N workers (default:
// one per core, at most 8); output keeps the order of the arguments. Returns the exit status: 0
// when every document was read, 1 when any failed, 2 on bad usage.
int RunTextCommand(const QStringList &arguments, std::FILE *out, std::FILE *err);

// One JSON line for a document: {"path": ..., "text": ...} or {"path": ..., "error": ...}.
QByteArray TextJsonLine(const QString &path, const char *key, const QString &value);
