/*
 * Reads a document's text either with an embedded reader made for each call or through one shared
 * TextSource. The shared source is built once by MakeTextSource for "auto" and "office", with the
 * office timeout from the settings. Any std::exception thrown while reading is caught and turned
 * into a failed result carrying a description, so a caller can go on to the next document.
 */
#include "cli/DocumentReader.h"

#include "app/Settings.h"
#include "cli/ValidUtf8.h"
#include "office/DocumentReaders.h"
#include "office/package/DocumentUtf8.h"
#include "office/OfficeTextSource.h"
#include "platform/SettingsStore.h"
#include "office/TextSourceChoice.h"
#include "office/Writer.h"
#include "platform/Failure.h"

#include <algorithm>
#include <thread>

DocumentReader::DocumentReader(const QString &sourceName)
    : m_shared(sourceName == u"embedded" ? nullptr
                                          : MakeTextSource(sourceName, OfficeTextSource::DefaultPluginPath(),
                                                           Settings::OfficeTimeoutSeconds(SettingsStore())))
{
}

int DocumentReader::usableThreads(int wanted) const
{
    // The shared source allows one thread. Otherwise the wanted count is used, raised to at least
    // 1, so 0 gives 1.
    return m_shared ? 1 : std::max(1, wanted);
}

DocumentOutcome DocumentReader::read(const QString &path)
{
    DocumentOutcome outcome;
    try {
        if (m_shared) {
            outcome.text = Writer::GetDocumentText(*m_shared, path);
        } else {
            // Each call makes its own EmbeddedTextSource, so concurrent calls share no source.
            EmbeddedTextSource source;
            outcome.text = Writer::GetDocumentText(source, path);
        }
    } catch (const std::exception &error) {
        outcome.failed = true;
        outcome.error = describeFailure(error);
    }
    return outcome;
}

DocumentBytes DocumentReader::readUtf8(const QString &path, TextForm form)
{
    DocumentBytes bytes;
    try {
        if (m_shared) {
            // The full form asks the source for its whole text. The extraction form goes through
            // Writer::GetDocumentText.
            const QString text =
                form == TextForm::Full ? m_shared->documentText(path) : Writer::GetDocumentText(*m_shared, path);
            bytes.text = text.toStdString();
        } else {
            bytes.text = ReadDocumentUtf8(path, {}, form);
            // Bytes that are not valid UTF-8 are decoded by DecodeDocumentUtf8 and re-encoded as
            // UTF-8.
            if (!IsValidUtf8(bytes.text))
                bytes.text = DecodeDocumentUtf8(bytes.text).toStdString();
        }
    } catch (const std::exception &error) {
        bytes.failed = true;
        bytes.error = describeFailure(error);
    }
    return bytes;
}

bool IsTextSourceName(const QString &name)
{
    return name == u"embedded" || name == u"auto" || name == u"office";
}

int DefaultJobs()
{
    // hardware_concurrency() may return 0 when unknown. The clamp turns that into 1 and caps 16
    // cores at 8.
    return int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8));
}
