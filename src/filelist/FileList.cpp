/*
 * Writes to and reads the list model by its 1-based positions, appending paths unchanged.
 */
#include "filelist/FileList.h"

#include "platform/ReportListModel.h"

void AppendFileEntry(ReportListModel &fileList, const QString &path)
{
    fileList.append(path);
}

QStringList FileEntries(const ReportListModel &fileList)
{
    QStringList entries;
    for (int position = 1; position <= fileList.count(); ++position)
        entries.append(fileList.text(position));
    return entries;
}
