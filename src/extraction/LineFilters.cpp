#include "extraction/LineFilters.h"

bool LineContains(const QString &line, const QString &searchText)
{
    return line.toLower().contains(searchText.toLower());
}
