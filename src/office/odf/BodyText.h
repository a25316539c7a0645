#pragma once

#include "office/odf/OdfPackage.h"

#include <QString>

#include <string>

// The text of a document's body, as the office suite's text API gives it: the paragraphs of the
// body in document order (tables cell by cell, sections, lists, indexes as stored) joined by
// CR LF, line breaks inside a paragraph as LF, tabs as TAB, as UTF-8 bytes as the document holds
// them (a document may hold bytes that are not UTF-8; converting to a QString replaces them).
// `xml` is the body's XML read from `parts`, which also give the styles when the text needs
// them. Throws Failure (naming the file) for malformed XML, a document that is not a text
// document, or nesting beyond the limit.
std::string BodyUtf8FromXml(const OdfParts &parts, DocumentXml xml, const ReaderLimits &limits,
                            TextForm form = TextForm::Full);
