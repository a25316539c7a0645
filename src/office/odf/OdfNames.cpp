/*
 * Looks a local name up by binary search, so the included name table must stay sorted in
 * string_view order.
 */
#include "office/odf/OdfNames.h"

#include <algorithm>
#include <iterator>

namespace {
// From the OpenDocument 1.4 schema by scripts/odf-names.py.
constexpr std::string_view odfNames[] = {
#include "office/odf/OdfNames.inc"
};
} // namespace

bool IsOdfName(std::string_view localName)
{
    static_assert(std::size(odfNames) > 1000);
    return std::binary_search(std::begin(odfNames), std::end(odfNames), localName);
}
