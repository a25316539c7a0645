#include "extraction/TextMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

// A pattern is matched against every line of every document, so it is compiled (and compiled to
// machine code) once per run, and each matcher keeps the match data PCRE2 writes into: through
// QRegularExpression each line would cost allocations of its own, more than the match itself.
namespace {
struct CodeDeleter
{
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
using SharedCode = std::shared_ptr<const pcre2_code>;

struct Compilation
{
    SharedCode code;
    int error = 0;
    PCRE2_SIZE offset = 0;
};

Compilation compile(const QString &pattern, MatchRules rules)
{
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (!rules.caseSensitive)
        options |= PCRE2_CASELESS;
    Compilation compilation;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()), options,
                                     &compilation.error, &compilation.offset, nullptr);
    if (code) {
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // where there is no JIT, the interpreter runs
        compilation.code = SharedCode(code, CodeDeleter());
    }
    return compilation;
}

// Every thread of a run compiles the same pattern: the first compilation serves them all, as
// compiled code is only read while matching.
SharedCode compiledOnce(const QString &pattern, MatchRules rules)
{
    static std::mutex guard;
    static std::map<std::pair<QString, bool>, SharedCode> compiled;
    const std::lock_guard lock(guard);
    SharedCode &code = compiled[{pattern, rules.caseSensitive}];
    if (!code)
        code = compile(pattern, rules).code;
    return code;
}
} // namespace

class CompiledPattern
{
public:
    explicit CompiledPattern(SharedCode code)
        : m_code(std::move(code)), m_data(pcre2_match_data_create_from_pattern(m_code.get(), nullptr)),
          m_stack(pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr)),
          m_context(pcre2_match_context_create(nullptr))
    {
        pcre2_jit_stack_assign(m_context, nullptr, m_stack);
    }
    ~CompiledPattern()
    {
        pcre2_match_context_free(m_context);
        pcre2_jit_stack_free(m_stack);
        pcre2_match_data_free(m_data);
    }
    CompiledPattern(const CompiledPattern &) = delete;
    CompiledPattern &operator=(const CompiledPattern &) = delete;

    // A line that is not valid UTF-16 (a lone surrogate) matches nothing, as PCRE2 refuses it.
    bool foundIn(QStringView line) const
    {
        return pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(line.utf16()), PCRE2_SIZE(line.size()), 0, 0,
                           m_data, m_context) >= 0;
    }

private:
    SharedCode m_code;
    pcre2_match_data *m_data;
    pcre2_jit_stack *m_stack;
    pcre2_match_context *m_context;
};

TextMatcher::TextMatcher(const QString &searchText, MatchRules rules) : m_regex(rules.regex)
{
    if (rules.regex) {
        if (SharedCode code = compiledOnce(searchText, rules))
            m_pattern = std::make_unique<CompiledPattern>(std::move(code));
    } else if (rules.caseSensitive) {
        m_exact.setPattern(searchText);
        m_exact.setCaseSensitivity(Qt::CaseSensitive);
    } else {
        m_ignoringCase.emplace(searchText);
    }
}

TextMatcher::~TextMatcher() = default;
TextMatcher::TextMatcher(TextMatcher &&) noexcept = default;
TextMatcher &TextMatcher::operator=(TextMatcher &&) noexcept = default;

bool TextMatcher::foundIn(QStringView line) const
{
    if (m_regex) // a pattern that does not compile finds nothing
        return m_pattern && m_pattern->foundIn(line);
    if (m_ignoringCase)
        return m_ignoringCase->foundIn(line);
    return m_exact.indexIn(line) >= 0;
}

std::optional<QString> PatternProblem(const QString &pattern, MatchRules rules)
{
    if (!rules.regex)
        return std::nullopt;
    const Compilation compilation = compile(pattern, rules);
    if (compilation.code)
        return std::nullopt;
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(compilation.error, message, std::size(message));
    const QString why = QString::fromUtf16(reinterpret_cast<const char16_t *>(message), std::max(length, 0));
    // The offset counts UTF-16 units; the caret goes under that character of the pattern.
    const qsizetype at = std::clamp<qsizetype>(qsizetype(compilation.offset), 0, pattern.size());
    return u"the pattern \"" + pattern + u"\" does not compile: " + why + u" at character " + QString::number(at + 1) +
           u"\n  " + pattern + u"\n  " + QString(at, u' ') + u'^';
}
