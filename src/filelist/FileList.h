#pragma once

#include <QString>
#include <QStringList>

class ReportListModel;

// The one way every route adds a document to the file list: at the end, unchanged, untested.
void AppendFileEntry(ReportListModel &fileList, const QString &path);

// The file list's entries, in order.
QStringList FileEntries(const ReportListModel &fileList);
