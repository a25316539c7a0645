#include "office/TextSourceChoice.h"

#include "office/BackgroundTextSource.h"
#include "office/odf/OdfPackage.h"
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"
#include "office/Writer.h"

AutoTextSource::AutoTextSource(std::unique_ptr<TextSource> reader,
                               std::function<std::unique_ptr<TextSource>()> makeOffice)
    : m_reader(std::move(reader)), m_makeOffice(std::move(makeOffice))
{
}

TextSource *AutoTextSource::office()
{
    if (!m_officeTried) {
        m_officeTried = true;
        m_office = m_makeOffice();
        if (m_office && !m_office->isAvailable())
            m_office.reset();
    }
    return m_office.get();
}

QString AutoTextSource::documentText(const QString &path)
{
    try {
        return m_reader->documentText(path);
    } catch (const NotOdfTextDocument &) {
        if (TextSource *suite = office())
            return suite->documentText(path);
        throw;
    }
}

QString AutoTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    try {
        return m_reader->documentTextWithoutLineFeedsAndTabs(path);
    } catch (const NotOdfTextDocument &) {
        if (TextSource *suite = office())
            return suite->documentTextWithoutLineFeedsAndTabs(path);
        throw;
    }
}

std::unique_ptr<TextSource> MakeTextSource(const QString &setting, const QString &pluginPath,
                                           int officeTimeoutSeconds)
{
    const auto makeOffice = [pluginPath, officeTimeoutSeconds] {
        auto office = std::make_unique<OfficeTextSource>(pluginPath, FindOfficeProgramFolder());
        office->setTimeoutMilliseconds(officeTimeoutSeconds * 1000);
        return office;
    };
    if (setting == u"office")
        return makeOffice();
    auto reader = std::make_unique<BackgroundTextSource>(std::make_unique<EmbeddedTextSource>());
    if (setting == u"embedded")
        return reader;
    return std::make_unique<AutoTextSource>(std::move(reader), makeOffice);
}
