/*
 * Drives a BackgroundTextSource over an EmbeddedTextSource by calling prefetch for one document
 * and then asking for a document, and compares the texts that come back with those of the
 * documents named.
 */
#include "office/BackgroundTextSource.h"
#include "platform/Failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");
}

// Reading on a worker, and ahead: each text still belongs to its own document, and a document
// read ahead that fails fails when it is asked for, not before.
class TestBackgroundSource : public QObject
{
    Q_OBJECT

private slots:
    void readsAheadInOrder()
    {
        BackgroundTextSource source(std::make_unique<EmbeddedTextSource>());
        const QStringList paths{documents + u"letters.odt", documents + u"missing.odt", documents + u"trailing.odt",
                                documents + u"letters.odt"};
        QStringList results;
        // Each step prefetches the next path before reading the current one, so each read except
        // the last has another document pending; letters.odt comes twice to check a repeated path.
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (i + 1 < paths.size())
                source.prefetch(paths[i + 1]);
            try {
                results << source.documentTextWithoutLineFeedsAndTabs(paths[i]);
            } catch (const Failure &failure) {
                // Only whether the description names missing.odt is kept, so the result does not
                // hang on the rest of its wording.
                results << u"failed: "_s +
                               QString(failure.description().contains(u"missing.odt"_s) ? u"missing"_s : u"?"_s);
            }
        }
        QCOMPARE(results, (QStringList{u"A\rB\rC\rD\rE\rF\rG"_s, u"failed: missing"_s, u"A\r\rB\r"_s,
                                       u"A\rB\rC\rD\rE\rF\rG"_s}));
    }

    void aDocumentNotAskedForIsDropped()
    {
        BackgroundTextSource source(std::make_unique<EmbeddedTextSource>());
        source.documentTextWithoutLineFeedsAndTabs(documents + u"letters.odt");
        source.prefetch(documents + u"lines.odt");
        // lines.odt was read ahead but never asked for; this read must still give trailing.odt's
        // own text.
        QCOMPARE(source.documentTextWithoutLineFeedsAndTabs(documents + u"trailing.odt"), u"A\r\rB\r"_s);
        // The full form keeps the \r\n breaks that the lines form gives as lone \r.
        QCOMPARE(source.documentText(documents + u"trailing.odt"), u"A\r\n\r\nB\r\n"_s);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundSource)
#include "tst_backgroundsource.moc"
