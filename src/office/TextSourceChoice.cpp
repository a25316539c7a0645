/*
 * Picks and composes text sources from the setting. AutoTextSource asks the embedded reader first
 * and turns to the suite only on OtherKindOfFile. The suite is made and checked at most once, then
 * reused or left null. MakeTextSource gives the suite alone, the background-wrapped embedded
 * reader alone, or both in AutoTextSource.
 */
#include "office/TextSourceChoice.h"

#include "app/AppTitle.h"
#include "office/BackgroundTextSource.h"
#include "office/odf/OdfPackage.h"
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"
#include "office/Writer.h"
#include "platform/Prompts.h"

AutoTextSource::AutoTextSource(std::unique_ptr<TextSource> reader,
                               std::function<std::unique_ptr<TextSource>()> makeOffice)
    : m_reader(std::move(reader)), m_makeOffice(std::move(makeOffice))
{
}

TextSource *AutoTextSource::office()
{
    // The flag is set before the factory runs, so a factory that throws or a suite that is
    // unavailable is never tried again.
    if (!m_officeTried) {
        m_officeTried = true;
        m_office = m_makeOffice();
        // An unavailable suite is dropped, so every later call gets null and the reader's failure
        // stands.
        if (m_office && !m_office->isAvailable())
            m_office.reset();
    }
    return m_office.get();
}

QString AutoTextSource::documentText(const QString &path)
{
    try {
        return m_reader->documentText(path);
    } catch (const OtherKindOfFile &) {
        // Other failures, such as damaged or password-protected documents, pass through without
        // trying the suite.
        if (TextSource *suite = office())
            return suite->documentText(path);
        // Rethrows the reader's own OtherKindOfFile with its description.
        throw;
    }
}

QString AutoTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    try {
        return m_reader->documentTextWithoutLineFeedsAndTabs(path);
    } catch (const OtherKindOfFile &) {
        if (TextSource *suite = office())
            return suite->documentTextWithoutLineFeedsAndTabs(path);
        throw;
    }
}

bool CanDriveOfficeSuite()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

QString NoOfficeSuiteInThisBuild()
{
    return QStringLiteral("This build of Quillery reads documents itself and cannot drive the office suite, "
                          "so the \"office\" text source is not available in it: documents are read by "
                          "Quillery's own reader.");
}

void TellWhenOfficeSourceIsMissing(const QString &setting, Prompts &prompts)
{
    // A message is shown only for "office" in a build that cannot drive the suite.
    if (setting == u"office" && !CanDriveOfficeSuite())
        prompts.message({NoOfficeSuiteInThisBuild(), ApplicationTitle(), Prompts::Buttons::Ok, Prompts::Icon::None});
}

std::unique_ptr<TextSource> MakeTextSource(const QString &setting, const QString &pluginPath,
                                           int officeTimeoutSeconds)
{
    // The lambda captures by value, so AutoTextSource can call it later; for example, 60 seconds
    // becomes 60000 ms.
    const auto makeOffice = [pluginPath, officeTimeoutSeconds] {
        auto office = std::make_unique<OfficeTextSource>(pluginPath, FindOfficeProgramFolder());
        office->setTimeoutMilliseconds(officeTimeoutSeconds * 1000);
        return office;
    };
    // Here the suite reads every document, with no embedded fallback.
    if (setting == u"office" && CanDriveOfficeSuite())
        return makeOffice();
    auto reader = std::make_unique<BackgroundTextSource>(std::make_unique<EmbeddedTextSource>());
    // "embedded" in any build, and any setting where the suite cannot be driven, gets the reader
    // alone.
    if (setting == u"embedded" || !CanDriveOfficeSuite())
        return reader;
    return std::make_unique<AutoTextSource>(std::move(reader), makeOffice);
}
