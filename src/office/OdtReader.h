#pragma once

#include "office/OdfPackage.h"

#include <QString>

// Our own reader of OpenDocument text: the body text of an ODF text package (document, template
// or master document) or a flat XML document, paragraph ends as CR LF, line breaks as LF.
// Throws Failure with a description that names the file and says what is wrong.
QString ReadOdtText(const QString &path, const ReaderLimits &limits = {}, TextForm form = TextForm::Full);
