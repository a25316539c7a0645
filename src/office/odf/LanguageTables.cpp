/*
 * Holds the formatting words of ten languages in a constant table and finds a language's entry by
 * its code. Czech, Polish and Russian carry boolean words and a separator but empty month arrays,
 * so a textual month in those languages makes date formatting give up. The entries live in a
 * namespace-scope constexpr array, so the returned addresses stay valid for the whole program.
 */
#include "office/odf/LanguageTables.h"

namespace {
// Month names where they are one form in every place of a date; Czech, Polish and Russian
// decline them in a date, and those dates keep the document's stored text.
constexpr LanguageWords languages[] = {
    {"en", "TRUE", "FALSE", ".",
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
      "November", "December"}},
    {"fr", "VRAI", "FAUX", ",",
     {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."},
     {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre",
      "décembre"}},
    {"de", "WAHR", "FALSCH", ",",
     {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."},
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"}},
    {"es", "VERDADERO", "FALSO", ",",
     {"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sep.", "oct.", "nov.", "dic."},
     {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
      "noviembre", "diciembre"}},
    {"it", "VERO", "FALSO", ",",
     {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
     {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
      "novembre", "dicembre"}},
    {"pt", "VERDADEIRO", "FALSO", ",",
     {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez."},
     {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
      "novembro", "dezembro"}},
    {"nl", "WAAR", "ONWAAR", ",",
     {"jan.", "feb.", "mrt.", "apr.", "mei", "jun.", "jul.", "aug.", "sep.", "okt.", "nov.", "dec."},
     {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober",
      "november", "december"}},
    {"cs", "PRAVDA", "NEPRAVDA", ",", {}, {}},
    {"pl", "PRAWDA", "FAŁSZ", ",", {}, {}},
    {"ru", "ИСТИНА", "ЛОЖЬ", ",", {}, {}},
};
} // namespace

const LanguageWords *WordsOfLanguage(std::string_view language)
{
    // A linear scan with exact, case-sensitive comparison: "en" matches, while "EN" or a code with
    // a region such as "en-US" finds nothing and gets null.
    for (const LanguageWords &words : languages) {
        if (words.language == language)
            return &words;
    }
    return nullptr;
}
