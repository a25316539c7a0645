#pragma once

#include "office/package/PackagePart.h"

#include <QString>

#include <optional>

// The XML that holds a document's body, taken from an OpenDocument text package (zip) or a
// flat XML document, with the checks that come before reading it: is it an OpenDocument at
// all, is it a text document, is it encrypted, and is it within the size limit.

class QFile;
class ZipArchive;

// Where an OpenDocument's parts come from: its package, or the flat XML file itself, both
// already open, so that reading a document opens its file once.
class OdfParts
{
public:
    OdfParts(const QString &path, const ZipArchive &package) : m_path(path), m_package(&package) {}
    OdfParts(const QString &path, QFile &flat) : m_path(path), m_flat(&flat) {}

    const QString &path() const { return m_path; }
    bool isFlat() const { return m_flat != nullptr; }
    // The XML that holds the body: a package's content.xml, after the checks that come before
    // it (is it a text document, is it encrypted), or the flat file's bytes; within the limit.
    // Throws Failure, with a description that names the file, when it cannot be read.
    DocumentXml body(const ReaderLimits &limits) const;
    // A package's styles.xml, when it has one (read only when a document needs its settings).
    std::optional<DocumentXml> styles() const;

private:
    QString m_path;
    const ZipArchive *m_package = nullptr;
    QFile *m_flat = nullptr;
};
