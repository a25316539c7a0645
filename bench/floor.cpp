// The least work any reader must do: inflate each document's body part (content.xml, or
// word/document.xml for a .docx) and parse it, one document after the other on one core. Prints seconds, documents and megabytes of XML, with
// libzip inflating (zlib) and, beside it, libdeflate inflating the entry's compressed bytes in
// one call.
#include <libdeflate.h>
#include <pugixml.hpp>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {
// The XML of the body part, or nothing; `whole` inflates with libdeflate instead of zlib.
std::unique_ptr<char[]> inflated(const char *path, bool whole, std::size_t &size, libdeflate_decompressor *d)
{
    const std::string_view name(path);
    const char *part = name.ends_with(".docx") ? "word/document.xml" : "content.xml";
    int error = 0;
    zip_t *archive = zip_open(path, ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    zip_stat_t stat;
    std::unique_ptr<char[]> buffer;
    if (zip_stat(archive, part, 0, &stat) == 0) {
        buffer.reset(new char[stat.size]);
        if (whole && stat.comp_method == ZIP_CM_DEFLATE) {
            std::unique_ptr<char[]> compressed(new char[stat.comp_size]);
            zip_file_t *file = zip_fopen(archive, part, ZIP_FL_COMPRESSED);
            zip_fread(file, compressed.get(), stat.comp_size);
            zip_fclose(file);
            libdeflate_deflate_decompress(d, compressed.get(), stat.comp_size, buffer.get(), stat.size, &size);
            libdeflate_crc32(0, buffer.get(), size);
        } else {
            zip_file_t *file = zip_fopen(archive, part, 0);
            size = std::size_t(zip_fread(file, buffer.get(), stat.size));
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return buffer;
}

void floorOf(const char *name, int argc, char *argv[], bool whole)
{
    libdeflate_decompressor *d = libdeflate_alloc_decompressor();
    const auto start = std::chrono::steady_clock::now();
    double inflateSeconds = 0;
    std::size_t bytes = 0;
    for (int i = 1; i < argc; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        std::size_t size = 0;
        std::unique_ptr<char[]> buffer = inflated(argv[i], whole, size, d);
        inflateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!buffer)
            continue;
        bytes += size;
        pugi::xml_document document;
        document.load_buffer_inplace(buffer.get(), size, pugi::parse_default | pugi::parse_ws_pcdata,
                                     pugi::encoding_utf8);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d documents, %.1f MB of XML, inflate %.3f s, inflate+parse %.3f s\n", name, argc - 1,
                double(bytes) / 1e6, inflateSeconds, seconds);
    libdeflate_free_decompressor(d);
}
} // namespace

int main(int argc, char *argv[])
{
    floorOf("floor", argc, argv, false);
    floorOf("libdeflate floor", argc, argv, true);
}
