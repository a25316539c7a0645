#pragma once

#include <QString>

class ReportListModel;

// The one way every route adds a document to the file list: at the end, unchanged, untested.
void AppendFileEntry(ReportListModel &fileList, const QString &path);
