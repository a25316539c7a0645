/*
 * Returns the home page, support address and office download page as strings compiled in from
 * macros set when the program is built.
 */
#include "app/BuildSettings.h"

namespace BuildSettings {
QString homePage()
{
    return QStringLiteral(QUILLERY_HOME_PAGE);
}
QString supportEmail()
{
    return QStringLiteral(QUILLERY_SUPPORT_EMAIL);
}
QString officeDownloadPage()
{
    return QStringLiteral(QUILLERY_OFFICE_DOWNLOAD_PAGE);
}
} // namespace BuildSettings
