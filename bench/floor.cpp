// The least work any reader must do: inflate each document's content.xml and parse it, one
// document after the other on one core. Prints seconds, documents and megabytes of XML.
#include <pugixml.hpp>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    const auto start = std::chrono::steady_clock::now();
    double inflateSeconds = 0;
    std::size_t bytes = 0;
    for (int i = 1; i < argc; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        int error = 0;
        zip_t *archive = zip_open(argv[i], ZIP_RDONLY, &error);
        if (!archive)
            continue;
        zip_stat_t stat;
        if (zip_stat(archive, "content.xml", 0, &stat) != 0) {
            zip_discard(archive);
            continue;
        }
        std::unique_ptr<char[]> buffer(new char[stat.size]);
        zip_file_t *file = zip_fopen(archive, "content.xml", 0);
        const zip_int64_t got = zip_fread(file, buffer.get(), stat.size);
        zip_fclose(file);
        zip_discard(archive);
        inflateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        bytes += std::size_t(got);
        pugi::xml_document document;
        document.load_buffer_inplace(buffer.get(), std::size_t(got), pugi::parse_default | pugi::parse_ws_pcdata,
                                     pugi::encoding_utf8);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("floor: %d documents, %.1f MB of content.xml, inflate %.3f s, inflate+parse %.3f s\n", argc - 1,
                double(bytes) / 1e6, inflateSeconds, seconds);
}
