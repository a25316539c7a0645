#pragma once

#include "office/odf/OdfPackage.h"

#include <QString>

#include <string>

// Our own reader of OpenDocument text: the body text of an ODF text package (document, template
// or master document) or a flat XML document, paragraph ends as CR LF, line breaks as LF, as the
// document's UTF-8 bytes (bytes that are not UTF-8 are passed on as they are). Throws Failure
// with a description that names the file and says what is wrong.
std::string ReadOdtUtf8(const OdfParts &parts, const ReaderLimits &limits = {}, TextForm form = TextForm::Full);

// The same for a file known to be an OpenDocument, opened here, as a string.
QString ReadOdtText(const QString &path, const ReaderLimits &limits = {}, TextForm form = TextForm::Full);
