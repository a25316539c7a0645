/*
 * Answers by prefix match against a fixed list, so any URI under one of these roots counts,
 * whatever follows.
 */
#include "office/odf/SuiteNamespaces.h"

#include <algorithm>
#include <iterator>

bool IsSuiteNamespace(std::string_view uri)
{
    static constexpr std::string_view known[] = {
        "urn:oasis:names:tc:opendocument:xmlns:", "urn:org:documentfoundation:names:experimental:",
        "urn:openoffice:names:experimental:",     "http://openoffice.org/",
        "http://www.w3.org/",                     "http://purl.org/dc/",
    };
    return std::any_of(std::begin(known), std::end(known), [uri](std::string_view start) { return uri.starts_with(start); });
}
