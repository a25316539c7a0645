#include "office/CodePage.h"

#include <map>

std::shared_ptr<const CodePage> ThreadCodePage(unsigned number)
{
    // Real documents use a handful of code pages; hostile ones may name thousands.
    constexpr std::size_t mostPages = 64;
    thread_local std::map<unsigned, std::shared_ptr<const CodePage>> pages;
    std::shared_ptr<const CodePage> &page = pages[number];
    if (!page) {
        if (pages.size() > mostPages) {
            pages.clear();
            return pages[number] = std::make_shared<const CodePage>(number);
        }
        page = std::make_shared<const CodePage>(number);
    }
    return page;
}
