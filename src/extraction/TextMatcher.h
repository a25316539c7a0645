#pragma once

#include "extraction/LineFilters.h"

#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <memory>
#include <optional>

// How a search text is told: as the window tells it, a literal text with letter case ignored;
// or, from the command line, with letter case counting, or as a regular expression (Perl syntax
// as PCRE2 reads it, with Unicode properties, as QRegularExpression reads it).
struct MatchRules
{
    bool regex = false;
    bool caseSensitive = false;
};

class CompiledPattern;

// Whether a line (or a paragraph of a text set) contains a search text, by those rules: the
// literal text anywhere in it, or a match of the expression in it. One matcher serves one thread.
class TextMatcher
{
public:
    TextMatcher(const QString &searchText, MatchRules rules);
    ~TextMatcher();
    TextMatcher(TextMatcher &&) noexcept;
    TextMatcher &operator=(TextMatcher &&) noexcept;

    bool foundIn(QStringView line) const;

private:
    std::optional<LineSearch> m_ignoringCase;
    QStringMatcher m_exact;
    std::unique_ptr<CompiledPattern> m_pattern;
    bool m_regex = false;
};

// Why a pattern does not compile, with where it breaks, or nothing when it compiles.
std::optional<QString> PatternProblem(const QString &pattern, MatchRules rules);
