#include "office/docx/DocxReader.h"

#include "office/docx/DocxBody.h"
#include "office/docx/DocxPackage.h"

std::string ReadDocxUtf8(const QString &path, const ZipArchive &archive, const ReaderLimits &limits, TextForm form)
{
    return DocxBodyUtf8(path, ReadWordMainPart(path, archive, limits), limits, form);
}
