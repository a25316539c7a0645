#pragma once

#include "office/doc/Sprms.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The sprms of a Word 6.0/95 document: a one-byte code, then an operand whose size the code
// gives (or a count before it states). The few the reader looks at are handed on under their
// Word 97 codes, so that one set of rules reads both.

// The operand's size of the Word 6 sprm at the start of `bytes`, nothing when the code is not
// one Word 6 writes or the operand runs past the end.
std::optional<std::size_t> Word6SprmOperandSize(std::string_view bytes);

// The Word 97 code of a Word 6 sprm the reader looks at; 0 for the others.
std::uint16_t Word97Sprm(unsigned char word6Code);

// Calls `visit(sprm, operand)` for each sprm of a grpprl in order, with its Word 97 code; the
// walk stops at a sprm whose size is not known, as nothing after it can be found.
template<typename Visit> void ForEachWord6Sprm(std::string_view grpprl, Visit visit)
{
    while (!grpprl.empty()) {
        const std::optional<std::size_t> size = Word6SprmOperandSize(grpprl);
        if (!size)
            return;
        if (const std::uint16_t code = Word97Sprm(static_cast<unsigned char>(grpprl[0])))
            visit(code, grpprl.substr(1, *size));
        grpprl.remove_prefix(1 + *size);
    }
}

// Either kind of grpprl, as the document's version says.
template<typename Visit> void ForEachSprmOf(bool word6, std::string_view grpprl, Visit visit)
{
    if (word6)
        ForEachWord6Sprm(grpprl, visit);
    else
        ForEachSprm(grpprl, visit);
}
