#include "extraction/TextMatcher.h"

namespace {
QRegularExpression compiled(const QString &pattern, MatchRules rules)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!rules.caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}
} // namespace

TextMatcher::TextMatcher(const QString &searchText, MatchRules rules) : m_regex(rules.regex)
{
    if (rules.regex) {
        m_pattern = compiled(searchText, rules);
        m_pattern.optimize();
    } else if (rules.caseSensitive) {
        m_exact.setPattern(searchText);
        m_exact.setCaseSensitivity(Qt::CaseSensitive);
    } else {
        m_ignoringCase.emplace(searchText);
    }
}

bool TextMatcher::foundIn(QStringView line) const
{
    if (m_regex)
        return m_pattern.match(line).hasMatch();
    if (m_ignoringCase)
        return m_ignoringCase->foundIn(line);
    return m_exact.indexIn(line) >= 0;
}

std::optional<QString> PatternProblem(const QString &pattern, MatchRules rules)
{
    if (!rules.regex)
        return std::nullopt;
    const QRegularExpression expression = compiled(pattern, rules);
    if (expression.isValid())
        return std::nullopt;
    // The offset counts UTF-16 units; the caret goes under that character of the pattern.
    const qsizetype at = std::clamp<qsizetype>(expression.patternErrorOffset(), 0, pattern.size());
    return u"the pattern \"" + pattern + u"\" does not compile: " + expression.errorString() + u" at character " +
           QString::number(at + 1) + u"\n  " + pattern + u"\n  " + QString(at, u' ') + u'^';
}
