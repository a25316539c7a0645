#include "filelist/FileList.h"

#include "platform/ReportListModel.h"

void AppendFileEntry(ReportListModel &fileList, const QString &path)
{
    fileList.append(path);
}
