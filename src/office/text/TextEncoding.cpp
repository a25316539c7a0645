/*
 * Guesses the code page of 8-bit text: DetectedCodePage feeds a sample of the bytes to uchardet,
 * and codePageNamed turns the charset name it reports into a Windows code page number. Any failure
 * along the way, and any name neither rule knows, gives Windows Western (1252), so a number is
 * always returned.
 */
#include "office/text/TextEncoding.h"

#include <uchardet.h>

#include <memory>
#include <string>
#include <string_view>

namespace {
// The fallback for every failed or unrecognised detection.
constexpr unsigned windowsWestern = 1252;

// Deleter for the unique_ptr in DetectedCodePage, so uchardet_delete runs on every return path
// there.
struct Detector
{
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};

// uchardet's names for the encodings it tells apart, by their Windows code pages. ISO 8859-1, -9
// and -13 read as the Windows sets that hold them (as web browsers read them), so that the
// punctuation Windows adds in 0x80-0x9F is not lost.
unsigned codePageNamed(std::string_view name)
{
    // A few names share a number: ISO-8859-11 and TIS-620 both give 874, EUC-KR and UHC 949, BIG5
    // and EUC-TW 950. Names are compared exactly, so one spelled otherwise than here falls through
    // to 1252.
    static constexpr std::pair<std::string_view, unsigned> named[] = {{"ISO-8859-1", 1252},
                                                                      {"ISO-8859-15", 28605},
                                                                      {"ISO-8859-2", 28592},
                                                                      {"ISO-8859-3", 28593},
                                                                      {"ISO-8859-4", 28594},
                                                                      {"ISO-8859-5", 28595},
                                                                      {"ISO-8859-6", 28596},
                                                                      {"ISO-8859-7", 28597},
                                                                      {"ISO-8859-8", 28598},
                                                                      {"ISO-8859-9", 1254},
                                                                      {"ISO-8859-10", 28600},
                                                                      {"ISO-8859-11", 874},
                                                                      {"ISO-8859-13", 1257},
                                                                      {"ISO-8859-16", 28606},
                                                                      {"KOI8-R", 20866},
                                                                      {"KOI8-U", 21866},
                                                                      {"IBM852", 852},
                                                                      {"IBM855", 855},
                                                                      {"IBM865", 865},
                                                                      {"IBM866", 866},
                                                                      {"MAC-CYRILLIC", 10007},
                                                                      {"MAC-CENTRALEUROPE", 10029},
                                                                      {"TIS-620", 874},
                                                                      {"VISCII", 1258},
                                                                      {"SHIFT_JIS", 932},
                                                                      {"EUC-JP", 20932},
                                                                      {"GB18030", 936},
                                                                      {"EUC-KR", 949},
                                                                      {"UHC", 949},
                                                                      {"BIG5", 950},
                                                                      {"EUC-TW", 950}};
    constexpr std::string_view windowsPrefix = "WINDOWS-";
    // Windows sets carry their number in the name: "WINDOWS-1251" builds 1251 digit by digit,
    // while a suffix holding any non-digit gives 1252.
    if (name.starts_with(windowsPrefix)) {
        unsigned number = 0;
        for (const char c : name.substr(windowsPrefix.size())) {
            if (c < '0' || c > '9')
                return windowsWestern;
            number = 10 * number + unsigned(c - '0');
        }
        return number;
    }
    // A linear scan is enough for the thirty-one entries; any name not listed, such as UTF-8, ends
    // at 1252.
    for (const auto &[known, number] : named) {
        if (known == name)
            return number;
    }
    return windowsWestern;
}
} // namespace

unsigned DetectedCodePage(std::string_view bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, Detector> detector(uchardet_new());
    // A null handle from uchardet_new falls back to 1252 before any call uses it.
    if (!detector)
        return windowsWestern;
    // A few hundred kilobytes tell the encoding as well as the whole file would.
    constexpr std::size_t enough = std::size_t{256} << 10;
    // substr stops at the end of the bytes, so text shorter than 256 KiB is passed whole.
    const std::string_view sample = bytes.substr(0, enough);
    // A nonzero result from uchardet_handle_data is an error, and the guess is given up.
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
        return windowsWestern;
    // The guess is settled only once the end of the data is signalled, so this call has to come
    // before uchardet_get_charset.
    uchardet_data_end(detector.get());
    return codePageNamed(uchardet_get_charset(detector.get()));
}
