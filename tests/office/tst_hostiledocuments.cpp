/*
 * Builds ODF packages byte by byte, with a small zip writer over zlib's raw deflate, to feed the
 * readers hostile input: zip bombs, sizes that lie, nested entities, very deep nesting and damaged
 * archives. Each case writes its bytes into the shared temporary folder through WrittenFile and
 * checks either the text read or the failure description, which must name the trouble and usually
 * the file. zipArchive lays out every member's local header and data, then the central directory,
 * then the end record, working out offsets as it appends.
 */
#include "office/odf/OdtReader.h"
#include "platform/Failure.h"
#include "support/TestDoubles.h"
#include "support/TestHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

// The fixed opening of content.xml up to the open office:text element, declaring the office, text
// and draw namespaces the cases use; contentEnd closes the same elements.
const QByteArray contentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">\n"
    "<office:body><office:text>";
const QByteArray contentEnd = "</office:text></office:body></office:document-content>\n";

// Raw deflate, as zip stores it. A full flush ends the output on a byte boundary with no
// reference to earlier data, so such a block can be repeated.
QByteArray rawDeflate(const QByteArray &input, int flush)
{
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream stream{};
    // A window of -15 asks for raw deflate, with no zlib header or trailer, which is the form a
    // zip member holds; 9 is the memory level.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound with 64 bytes of margin, so that the single deflate call below can
    // write all its output at once.
    QByteArray out(int(deflateBound(&stream, uLong(input.size())) + 64), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    // total_out is what deflate wrote; the unused end of the buffer is cut off.
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// One archive member as zipArchive writes it; method 0 is stored and 8 is deflate, the zip method
// numbers.
struct ZipEntry
{
    QByteArray name;
    QByteArray stored; // the bytes as they stand in the archive
    quint32 crc = 0;
    quint32 size = 0; // the size the headers declare once inflated
    quint16 method = 8;
};

quint32 crcOf(const QByteArray &data)
{
    // Starting from 0 gives the plain CRC-32 that zip headers carry.
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

ZipEntry stored(const QByteArray &name, const QByteArray &data)
{
    // Stored as is, so the stored size and the declared size are the same.
    return {name, data, crcOf(data), quint32(data.size()), 0};
}

ZipEntry deflated(const QByteArray &name, const QByteArray &data)
{
    // The CRC and declared size describe the data before compression, as the zip headers record
    // them.
    return {name, rawDeflate(data, Z_FINISH), crcOf(data), quint32(data.size()), 8};
}

// Appends a value in little-endian order, the byte order of every zip field; the template argument
// fixes the field's width, which is why literals are passed as put<quint32>.
template<class T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

QByteArray zipArchive(const QList<ZipEntry> &entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipEntry &entry : entries) {
        // The local header's offset is kept for the central directory entry that points back to
        // it.
        const quint32 offset = quint32(archive.size());
        put<quint32>(archive, 0x04034b50);
        // Version needed 20, no flags, the method, then the time and date fields.
        for (quint16 value : {quint16(20), quint16(0), entry.method, quint16(0), quint16(0x21)})
            put(archive, value);
        put(archive, entry.crc);
        put(archive, quint32(entry.stored.size()));
        // The stored size, then the size declared once inflated, which the bomb and liar cases set
        // to a value the data does not match.
        put(archive, entry.size);
        put(archive, quint16(entry.name.size()));
        put(archive, quint16(0));
        // Name and data follow at once: the extra field is empty and no data descriptor is
        // written.
        archive += entry.name + entry.stored;

        // The central directory entry repeats the local fields, adding the version made by,
        // comment length, disk, attributes and the local header's offset.
        put<quint32>(directory, 0x02014b50);
        for (quint16 value : {quint16(20), quint16(20), quint16(0), entry.method, quint16(0), quint16(0x21)})
            put(directory, value);
        put(directory, entry.crc);
        put(directory, quint32(entry.stored.size()));
        put(directory, entry.size);
        put(directory, quint16(entry.name.size()));
        for (quint16 value : {quint16(0), quint16(0), quint16(0), quint16(0)})
            put(directory, value);
        put(directory, quint32(0));
        put(directory, offset);
        directory += entry.name;
    }
    // The directory starts right after the last member's data; its offset and size go into the end
    // record.
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    // End of central directory record: disk numbers 0, then the entry count on this disk and in
    // all, the directory's size and offset, and no comment.
    put<quint32>(archive, 0x06054b50);
    for (quint16 value : {quint16(0), quint16(0), quint16(entries.size()), quint16(entries.size())})
        put(archive, value);
    put(archive, quint32(directory.size()));
    put(archive, directoryOffset);
    put(archive, quint16(0));
    return archive;
}

// A content.xml that inflates to about 2 GB from about 2 MB.
ZipEntry zipBomb(quint32 declaredSize)
{
    // One MiB of 'a' deflates to a small block; the full flush makes it stand alone, so copies can
    // be chained and each inflates to another MiB.
    const QByteArray block = rawDeflate(QByteArray(1 << 20, 'a'), Z_FULL_FLUSH);
    QByteArray stored;
    stored.reserve(block.size() * 2048 + 16);
    // The content start comes first, also flushed, so the reader meets genuine content.xml before
    // the run of a's.
    stored += rawDeflate(contentStart, Z_FULL_FLUSH);
    // 2047 blocks of 1 MiB inflate to 2047 MiB, 2,146,435,072 bytes, just under 2^31, while the
    // stored bytes are only 2047 times the small block.
    for (int i = 0; i < 2047; ++i)
        stored += block;
    // An empty finishing block ends the deflate stream.
    stored += rawDeflate({}, Z_FINISH);
    // The CRC is left at 0 and the declared size comes from the row; the test passes only if the
    // failure says too large, so size must stop the read before the checksum is weighed.
    return {"content.xml", stored, 0, declaredSize, 8};
}

QByteArray mimetype()
{
    // The mimetype of an ODF text document, stored uncompressed as the first member where a case
    // includes it.
    return "application/vnd.oasis.opendocument.text";
}

} // namespace

// dir belongs to the test object, so every case writes into one folder that is removed when the
// object is destroyed.
class TestHostileDocuments : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void zipBombs_data()
    {
        QTest::addColumn<quint32>("declaredSize");
        // 2047 << 20 is the bomb's true inflated size, which still fits in a quint32.
        QTest::newRow("declares its real size") << quint32(2047u << 20);
        // A declared 1000 bytes is far below what really inflates, so the limit must hold against
        // the actual output, not only the header.
        QTest::newRow("declares a small size") << quint32(1000);
    }
    void zipBombs()
    {
        QFETCH(quint32, declaredSize);
        const QString path =
            WrittenFile(dir, u"bomb.odt"_s, zipArchive({stored("mimetype", mimetype()), zipBomb(declaredSize)}));
        const QString description = ReaderFailureOf(path);
        QVERIFY2(description.contains(u"too large"_s), qPrintable(description));
        QVERIFY(description.contains(u"bomb.odt"_s));
    }

    // A header that states far more than its few compressed bytes can give is refused before
    // anything of that size is set aside.
    void statedSizeBeyondWhatDeflateCanGive()
    {
        const QByteArray content = contentStart + "</office:text></office:body></office:document-content>";
        const QString path = WrittenFile(
            dir, u"liar.odt"_s,
            zipArchive({stored("mimetype", mimetype()),
                        {"content.xml", rawDeflate(content, Z_FINISH), crcOf(content), quint32(200u << 20), 8}}));
        const QString description = ReaderFailureOf(path);
        // The refusal is reported as damage, not as a size beyond the limit.
        QVERIFY2(description.contains(u"liar.odt"_s) && description.contains(u"damaged"_s), qPrintable(description));
    }

    // Found by fuzzing: a directory that states more compressed bytes than the whole file holds.
    void compressedSizeBeyondTheFile()
    {
        const QString description =
            ReaderFailureOf(QStringLiteral(QUILLERY_TEST_DATA "/hostile/compressed-size-beyond-file.odt"));
        QVERIFY2(description.contains(u"damaged"_s), qPrintable(description));
    }

    // Found by fuzzing: a date style holding an element that is not a number: part. The style
    // is not one we format, and the field shows its value.
    void dateStylePartOfAnotherNamespace()
    {
        const QString text = ReadOdtText(QStringLiteral(QUILLERY_TEST_DATA "/hostile/date-style-foreign-part.fodt"));
        QVERIFY(!text.isEmpty());
    }

    // Entities are never expanded: the reference stays as the characters it was written with.
    void billionLaughsExpandsNothing()
    {
        QByteArray dtd = "<!DOCTYPE office:document-content [\n<!ENTITY lol \"lol\">\n";
        // Each level from 2 to 9 holds ten references to the level below, so lol9 would expand to
        // 10^8 copies of lol, 300,000,000 characters.
        for (int level = 2; level <= 9; ++level) {
            dtd += "<!ENTITY lol" + QByteArray::number(level) + " \"";
            for (int i = 0; i < 10; ++i)
                dtd += "&lol" + (level == 2 ? QByteArray() : QByteArray::number(level - 1)) + ';';
            dtd += "\">\n";
        }
        dtd += "]>\n";
        QByteArray content = contentStart;
        // The DTD goes just after the XML declaration's line, where a document type declaration
        // must stand.
        content.insert(content.indexOf('\n') + 1, dtd);
        content += "<text:p>&lol9;</text:p>" + contentEnd;
        const QString path = WrittenFile(dir, u"laughs.odt"_s, zipArchive({deflated("content.xml", content)}));
        QString text;
        try {
            text = ReadOdtText(path);
        } catch (const Failure &) {
            return; // refusing the document is as good as reading it unexpanded
        }
        // Full expansion would give 300,000,000 characters; the unexpanded reference stays well
        // under 100.
        QVERIFY2(text.size() < 100, qPrintable(text.left(100)));
    }

    void deepNesting_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::addColumn<QByteArray>("around");
        QTest::newRow("spans in a paragraph")
            << QByteArray("<text:span>") << QByteArray("</text:span>") << QByteArray("text:p");
        QTest::newRow("sections") << QByteArray("<text:section>") << QByteArray("</text:section>")
                                  << QByteArray("text:section");
    }
    void deepNesting()
    {
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QFETCH(QByteArray, around);
        // 200,000 levels; the repeated tags deflate to very little, so the package stays small
        // while the nesting is deep.
        const int depth = 200000;
        const QByteArray content = contentStart + '<' + around + '>' + open.repeated(depth) + "deep" +
                                   close.repeated(depth) + "</" + around + '>' + contentEnd;
        const QString path = WrittenFile(dir, u"deep.odt"_s, zipArchive({deflated("content.xml", content)}));
        const QString description = ReaderFailureOf(path);
        QVERIFY2(description.contains(u"nested too deeply"_s), qPrintable(description));
    }

    void deepNestingInsideContentThatIsSkipped()
    {
        const int depth = 200000;
        // The same depth inside a draw:frame, whose content the reader leaves out, must not fail
        // the document: the paragraph still gives kept.
        const QByteArray content = contentStart + "<text:p>kept<draw:frame>" + QByteArray("<draw:g>").repeated(depth) +
                                   QByteArray("</draw:g>").repeated(depth) + "</draw:frame></text:p>" + contentEnd;
        const QString path = WrittenFile(dir, u"deep-frame.odt"_s, zipArchive({deflated("content.xml", content)}));
        QCOMPARE(ReadOdtText(path), u"kept"_s);
    }

    void damagedPackages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good =
            zipArchive({stored("mimetype", mimetype()),
                        deflated("content.xml", contentStart + "<text:p>Hello</text:p>" + contentEnd)});
        // Half an archive loses the central directory and end record.
        QTest::newRow("truncated") << good.left(good.size() / 2) << u"damaged"_s;
        QByteArray badCrc = good;
        // A local header's name follows 30 fixed bytes, with the CRC at byte 14 of them, so the
        // CRC starts 16 bytes before the name.
        const int crcOffset = good.indexOf("content.xml") - 16; // crc32 field of the local header
        badCrc[crcOffset] = char(badCrc[crcOffset] ^ 0x5a);
        // The directory entry's name follows 46 fixed bytes with the CRC at byte 16, 30 before the
        // name; both copies are changed, so the headers agree and only the data disagrees.
        badCrc[good.lastIndexOf("content.xml") - 30] = char(badCrc[good.lastIndexOf("content.xml") - 30] ^ 0x5a);
        QTest::newRow("bad checksum") << badCrc << u"damaged"_s;
        QByteArray corrupt = good;
        // The compressed stream starts just past the local header's name, 11 bytes long for
        // content.xml.
        const int data = good.indexOf("content.xml") + 11;
        // Twenty bytes from four bytes in are set to 0xff, leaving the first bytes of the stream
        // unchanged.
        for (int i = data + 4; i < data + 24; ++i)
            corrupt[i] = char(0xff);
        QTest::newRow("corrupt compressed data") << corrupt << u"damaged"_s;
        QTest::newRow("no content.xml") << zipArchive({stored("mimetype", mimetype())}) << u"no content.xml"_s;
        QTest::newRow("malformed XML, line 5")
            << zipArchive({deflated("content.xml", contentStart + "\n\n<text:p>x</text:h>" + contentEnd)})
            << u"not well-formed at line 5"_s;
        QTest::newRow("malformed OpenOffice.org 1.x XML, line 3")
            << zipArchive({stored("mimetype", "application/vnd.sun.xml.writer"),
                           deflated("content.xml", "<office:document-content xmlns:office=\"http://openoffice.org/"
                                                   "2000/office\" xmlns:text=\"http://openoffice.org/2000/text\">"
                                                   "<office:body>\n\n<text:p>x</text:h></office:body>"
                                                   "</office:document-content>")})
            << u"not well-formed at line 3"_s;
        QTest::newRow("empty file") << QByteArray() << u"is an empty file"_s;
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\x02\x01\x01",
                                              7)
                                << u"is not a document Quillery reads"_s;
        // A graphics mimetype with an otherwise valid content.xml is turned away, so the mimetype
        // decides what kind of document this is.
        QTest::newRow("drawing package") << zipArchive(
                                                {stored("mimetype", "application/vnd.oasis.opendocument.graphics"),
                                                 deflated("content.xml", contentStart + contentEnd)})
                                         << u"not a text document"_s;
    }
    void damagedPackages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = WrittenFile(dir, u"damaged.odt"_s, bytes);
        const QString description = ReaderFailureOf(path);
        QVERIFY2(description.contains(reason), qPrintable(description));
        // Every row's failure must also name the file written, damaged.odt.
        QVERIFY2(description.contains(u"damaged.odt"_s), qPrintable(description));
    }
};

QTEST_GUILESS_MAIN(TestHostileDocuments)
#include "tst_hostiledocuments.moc"
