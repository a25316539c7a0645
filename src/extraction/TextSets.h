#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The pieces a text-set run tests: the document's lines (cut at every carriage return), or its
// paragraphs, blocks of lines separated by at least one empty line (runs of carriage returns
// are first shortened by four passes, six, five, four and then three becoming two, and the text
// is then cut at every pair).
QStringList TextSetPieces(const QString &text, bool paragraphs);
// The same pieces, each as a view that is valid during the call.
void ForEachTextSetPiece(const QString &text, bool paragraphs, const std::function<void(QStringView piece)> &visit);

// Runs of carriage returns shortened by the four passes of the paragraph mode, in one sweep.
QString ShortenParagraphBreaks(const QString &text);

// Whether the piece contains the set entry, letter case ignored.
bool PieceContains(const QString &piece, const QString &entry);
