#pragma once

#include "office/OfficeTextSource.h"
#include "office/TextSource.h"

#include <QString>

class Prompts;

#include <functional>
#include <memory>

// "auto": the documents our readers take (OpenDocument text, Word, RTF, plain text) are read by
// them, any other file by the office suite when it is installed; otherwise our reader's failure
// stands.
class AutoTextSource final : public TextSource
{
public:
    AutoTextSource(std::unique_ptr<TextSource> reader, std::function<std::unique_ptr<TextSource>()> makeOffice);

    QString documentText(const QString &path) override;
    QString documentTextWithoutLineFeedsAndTabs(const QString &path) override;
    bool isAvailable() override { return true; }
    void prefetch(const QString &path) override { m_reader->prefetch(path); }

private:
    // The suite, started the first time a document needs it; null when it cannot be used.
    TextSource *office();

    std::unique_ptr<TextSource> m_reader;
    std::function<std::unique_ptr<TextSource>()> m_makeOffice;
    std::unique_ptr<TextSource> m_office;
    bool m_officeTried = false;
};

// False for the Windows build: the suite's plug-in needs the suite's SDK for Windows, which is
// not at hand where that build is made. Such a build reads every document with its own readers.
bool CanDriveOfficeSuite();
// Why a build that cannot drive the suite does not take the "office" text source.
QString NoOfficeSuiteInThisBuild();
// At start-up: says so, once, when the setting asks such a build for the suite.
void TellWhenOfficeSourceIsMissing(const QString &setting, Prompts &prompts);

// The text source the "TextSource" setting names: "embedded" (our reader only), "office" (the
// suite for every document), or "auto", the default for any other value. The suite may take
// the given time over one document. A build that cannot drive the suite gives its own reader
// for every setting.
std::unique_ptr<TextSource> MakeTextSource(const QString &setting, const QString &pluginPath,
                                           int officeTimeoutSeconds = OfficeTextSource::defaultTimeoutSeconds);
