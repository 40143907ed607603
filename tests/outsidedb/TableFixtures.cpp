/*
 * Writes dBase and Paradox tables from rows of texts, and reads or alters such tables for the
 * tests. shapelib and pxlib make the tables themselves, while the memo files, the dBase type byte
 * and the Paradox memo fields are laid out by hand. For that the library must first close the
 * table; its bytes are then read back, patched and written whole. Dates come in as ISO texts and
 * logical values as "1" or "0", and an empty text becomes a blank or a null.
 */
#include "TableFixtures.h"

#include <shapefil.h>

extern "C" {
#include <paradox.h>
}

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tablefixtures {

namespace {

QByteArray encoded(const QString &text, bool utf8)
{
    return utf8 ? text.toUtf8() : text.toLatin1();
}

// Only the last extension is replaced: "a.b.dbf" with ".dbt" gives "a.b.dbt" in the same folder.
QString sibling(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + extension;
}

// The memo file: block 0 is the header, each memo starts on a block of its own.
class MemoWriter {
public:
    explicit MemoWriter(MemoLayout layout)
        : m_layout(layout)
        , m_blockSize(layout == MemoLayout::DbaseIII ? 512 : 64)
        , m_bytes(m_blockSize, '\0')
    {
    }

    // The memo's first block.
    int add(const QByteArray &text)
    {
        // The bytes are a whole number of blocks at all times, so this division is exact. The
        // header takes block 0, so the first memo gets number 1.
        const int block = int(m_bytes.size() / m_blockSize);
        QByteArray memo;
        switch (m_layout) {
        case MemoLayout::DbaseIII:
            // A dBase III memo carries no length; two 0x1A bytes mark its end.
            memo = text + "\x1a\x1a";
            break;
        case MemoLayout::DbaseIV: {
            QByteArray head(8, '\0');
            head[0] = char(0xFF);
            head[1] = char(0xFF);
            head[2] = 0x08;
            // The dBase IV length counts the 8 bytes of the head too: a text of 21 bytes is stored
            // as 29.
            qToLittleEndian<quint32>(quint32(text.size() + 8), head.data() + 4);
            memo = head + text;
            break;
        }
        case MemoLayout::FoxPro: {
            QByteArray head(8, '\0');
            qToBigEndian<quint32>(1, head.data());
            // FoxPro stores its numbers high byte first, and the length is that of the text alone.
            qToBigEndian<quint32>(quint32(text.size()), head.data() + 4);
            memo = head + text;
            break;
        }
        }
        // Rounds up to full blocks so that the next memo starts on a boundary. A dBase IV memo of
        // 29 bytes gives (29 + 63) / 64 = 1 block.
        memo.resize(((memo.size() + m_blockSize - 1) / m_blockSize) * m_blockSize, '\0');
        m_bytes += memo;
        return block;
    }

    QByteArray file() const
    {
        QByteArray bytes = m_bytes;
        // The header names the next free block, known only once the memos are in, so it is filled
        // in on a copy here. After two memos of one block each it is 3. dBase III gets no block
        // size, since its blocks are fixed at 512.
        const quint32 next = quint32(bytes.size() / m_blockSize);
        if (m_layout == MemoLayout::FoxPro) {
            qToBigEndian<quint32>(next, bytes.data());
            qToBigEndian<quint16>(quint16(m_blockSize), bytes.data() + 6);
        } else {
            qToLittleEndian<quint32>(next, bytes.data());
            if (m_layout == MemoLayout::DbaseIV)
                qToLittleEndian<quint16>(quint16(m_blockSize), bytes.data() + 20);
        }
        return bytes;
    }

private:
    MemoLayout m_layout;
    // Must stay declared before m_bytes, whose initializer uses it.
    int m_blockSize;
    QByteArray m_bytes;
};

}  // namespace

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool writeDbase(const QString &path, const QList<DbaseField> &fields, const QList<QStringList> &rows,
                MemoLayout memo, const QString &codePage, const QList<int> &deleted)
{
    const bool utf8 = codePage == QLatin1String("UTF-8");
    const QByteArray file = QFile::encodeName(path);
    // A code page other than "UTF-8" gives a Latin-1 table, matching what encoded() does with the
    // texts.
    DBFHandle dbf = DBFCreateEx(file.constData(), utf8 ? "UTF-8" : "LDID/87");
    if (!dbf)
        return false;
    for (const DbaseField &f : fields)
        if (DBFAddNativeFieldType(dbf, f.name.toLatin1().constData(), f.type, f.width, f.decimals) < 0) {
            DBFClose(dbf);
            return false;
        }
    MemoWriter memos(memo);
    bool withMemo = false;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            const DbaseField &f = fields[c];
            // value() gives an empty text when the row is shorter than the field list.
            const QString value = rows[r].value(c);
            QByteArray stored;
            switch (f.type) {
            case 'D':
                stored = value.isEmpty() ? QByteArray(8, ' ')
                                         : QDate::fromString(value, Qt::ISODate).toString(QStringLiteral("yyyyMMdd")).toLatin1();
                break;
            case 'L':
                // An empty text is stored as "?", the dBase mark for a logical value not known.
                stored = value == QLatin1String("1") ? "T" : value == QLatin1String("0") ? "F" : "?";
                break;
            case 'M':
                if (!value.isEmpty()) {
                    // The field holds the memo's block number as text, so block 1 in a field of
                    // width 10 is nine blanks and a 1. An empty memo takes no block and leaves the
                    // field blank.
                    stored = QByteArray::number(memos.add(encoded(value, utf8))).rightJustified(f.width, ' ');
                    withMemo = true;
                } else {
                    stored = QByteArray(f.width, ' ');
                }
                break;
            case 'N':
            case 'F':
                stored = value.toLatin1().rightJustified(f.width, ' ');
                break;
            default:
                stored = encoded(value, utf8).leftJustified(f.width, ' ', true);
                break;
            }
            // The bytes go into the record as they stand, with no formatting by shapelib, which is
            // why the cases above pad them to the width. Rows must come in ascending order, as a
            // new record can only be added right after the last one.
            DBFWriteAttributeDirectly(dbf, r, c, stored.data());
        }
    }
    // Marking leaves the record in the file with its deletion flag set, so readers still come
    // across it.
    for (int r : deleted)
        DBFMarkRecordDeleted(dbf, r, 1);
    // Closing writes out the last record and the header, so the bytes may only be read back after
    // it.
    DBFClose(dbf);
    // The table's first byte tells a reader which memo file to expect.
    QByteArray table = fileBytes(path);
    if (withMemo && !table.isEmpty()) {
        table[0] = char(memo == MemoLayout::DbaseIII ? 0x83 : memo == MemoLayout::DbaseIV ? 0x8B : 0xF5);
        if (!writeBytes(path, table))
            return false;
        return writeBytes(sibling(path, memo == MemoLayout::FoxPro ? QStringLiteral(".fpt") : QStringLiteral(".dbt")),
                          memos.file());
    }
    return true;
}

bool writeParadox(const QString &path, const QList<ParadoxField> &fields, const QList<QStringList> &rows)
{
    pxdoc_t *px = PX_new();
    if (!px)
        return false;
    // pxlib keeps the field list and frees it with the document.
    auto *pf = static_cast<pxfield_t *>(px->malloc(px, sizeof(pxfield_t) * size_t(fields.size()), "fields"));
    for (int i = 0; i < fields.size(); ++i) {
        pf[i].px_fname = PX_strdup(px, fields[i].name.toLatin1().constData());
        pf[i].px_ftype = char(fields[i].type);
        pf[i].px_flen = fields[i].length;
        pf[i].px_fdc = 0;
    }
    if (PX_create_file(px, pf, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(px);
        return false;
    }
    bool ok = true;
    for (const QStringList &row : rows) {
        std::vector<pxval_t *> values(size_t(fields.size()), nullptr);
        // The alpha values only point at their bytes, so texts keeps those alive until the record
        // is inserted. It has its full size from the start, so its elements do not move.
        std::vector<QByteArray> texts(size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i) {
            pxval_t *v = nullptr;
            MAKE_PXVAL(px, v);
            values[size_t(i)] = v;
            v->type = fields[i].type;
            const QString value = row.value(i);
            if (value.isEmpty()) {
                v->isnull = 1;
                continue;
            }
            switch (fields[i].type) {
            case pxfAlpha:
                texts[size_t(i)] = value.toLatin1();
                v->value.str.val = texts[size_t(i)].data();
                v->value.str.len = int(texts[size_t(i)].size());
                break;
            case pxfDate: {
                const QDate d = QDate::fromString(value, Qt::ISODate);
                // Paradox counts days with 1 January of year 1 as day 1, while pxlib returns a
                // Julian day number. For 1984-02-29 that is 2445760 - 1721425 = 724335.
                v->value.lval = PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425;
                break;
            }
            case pxfShort:
            case pxfLong:
                v->value.lval = value.toLong();
                break;
            case pxfLogical:
                v->value.lval = value == QLatin1String("1") ? 1 : 0;
                break;
            default:
                v->value.dval = value.toDouble();
                break;
            }
        }
        // After a failed insert no further row is tried, but the values of every row are still
        // freed below.
        ok = ok && PX_insert_record(px, values.data()) >= 0;
        for (pxval_t *v : values)
            px->free(px, v);
    }
    PX_close(px);
    PX_delete(px);
    return ok;
}

bool deleteParadoxRecords(const QString &path, int from, int count)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "r+b");
    if (!file)
        return false;
    pxdoc_t *px = PX_new();
    bool ok = px && PX_open_fp(px, file) >= 0;
    // The same number is deleted each time, relying on the later records moving up: from 2 with
    // count 3 takes the records first numbered 2, 3 and 4.
    for (int i = 0; ok && i < count; ++i)
        ok = PX_delete_record(px, from) >= 0;
    if (px) {
        PX_close(px);
        PX_delete(px);
    }
    // The stream was opened here, so it is closed here, after pxlib has finished with it. fclose
    // stands first so that it runs even when ok is false.
    return std::fclose(file) == 0 && ok;
}

std::optional<QStringList> paradoxFirstFields(const QString &path)
{
    pxdoc_t *px = PX_new();
    if (!px)
        return std::nullopt;
    std::optional<QStringList> texts;
    if (PX_open_file(px, QFile::encodeName(path).constData()) >= 0) {
        const auto *blocks = static_cast<const pxpindex_t *>(px->px_indexdata);
        long long held = 0;
        for (int i = 0; blocks && i < px->px_indexdatalen; ++i)
            held += blocks[i].numrecords;
        const pxfield_t *first = PX_get_field(px, 0);
        // The records counted block by block must agree with the header's total, and the first
        // field must be text; otherwise there is no value. A table without records gives an empty
        // list instead.
        if (held == PX_get_num_records(px) && first && first->px_ftype == pxfAlpha) {
            texts.emplace();
            QByteArray record(PX_get_recordsize(px), '\0');
            for (int i = 0; texts && i < PX_get_num_records(px); ++i) {
                // The first field starts the record. Its text ends at a zero byte or at the
                // field's full length, whichever comes first. A record that cannot be read drops
                // the whole list and ends the loop.
                if (PX_get_record(px, i, record.data()))
                    *texts << QString::fromLatin1(record.constData(), int(qstrnlen(record.constData(), first->px_flen)));
                else
                    texts.reset();
            }
        }
        PX_close(px);
    }
    PX_delete(px);
    return texts;
}

bool writeParadoxMemos(const QString &path, const QList<QPair<QString, MemoPlace>> &memos, bool withMemoFile)
{
    constexpr int kMemoLength = 20;
    // The memo field's 20 bytes are 10 of leading text, then 4 for the place, 4 for the length and
    // 2 more.
    constexpr int kLeader = kMemoLength - 10;
    constexpr int kBlock = 4096;
    QList<QStringList> rows;
    for (int i = 0; i < memos.size(); ++i)
        rows << QStringList{QStringLiteral("Memo %1").arg(i), QString()};
    // The notes are written as nulls and patched later. The title's length of 10 is the offset of
    // the notes in the record, which the replace calls below rely on.
    if (!writeParadox(path, {{QStringLiteral("Title"), pxfAlpha, 10}, {QStringLiteral("Notes"), pxfMemoBLOb, kMemoLength}},
                      rows))
        return false;
    // Where each record lies in the table.
    QList<long> positions;
    {
        pxdoc_t *px = PX_new();
        if (!px || PX_open_file(px, QFile::encodeName(path).constData()) < 0)
            return false;
        QByteArray record(PX_get_recordsize(px), '\0');
        for (int i = 0; i < memos.size(); ++i) {
            int deleted = 0;
            pxdatablockinfo_t info{};
            if (!PX_get_record2(px, i, record.data(), &deleted, &info))
                return false;
            positions << info.recordpos;
        }
        PX_close(px);
        PX_delete(px);
    }
    QByteArray table = fileBytes(path);
    QByteArray mb(kBlock, '\0');  // block 0: the header
    QByteArray shared;               // one shared block for all that go there
    int sharedSlots = 0;
    int sharedChunk = 21;            // past the head and the 64 entries
    QList<QPair<int, QByteArray>> pendingShared;  // row, memo
    for (int i = 0; i < memos.size(); ++i) {
        const QByteArray text = memos[i].first.toLatin1();
        QByteArray field(kMemoLength, '\0');
        std::memcpy(field.data(), text.constData(), size_t(qMin<qsizetype>(kLeader, text.size())));
        quint32 place = 0;
        switch (memos[i].second) {
        case MemoPlace::InRecord:
            break;
        case MemoPlace::OwnBlock: {
            // Blocks start at multiples of 4096, so the low byte of an offset is free. 0xFF there
            // means a block of its own, and other values are the slot in a shared one. The first
            // such memo gets 4096 | 0xFF = 0x10FF.
            place = quint32(mb.size()) | 0xFF;
            QByteArray head(9, '\0');
            head[0] = 2;
            // The 9 bytes of head count too: 4087 bytes of text still fit one block, 4088 need
            // two.
            const int blocks = int((9 + text.size() + kBlock - 1) / kBlock);
            qToLittleEndian<quint16>(quint16(blocks), head.data() + 1);
            qToLittleEndian<quint32>(quint32(text.size()), head.data() + 3);
            qToLittleEndian<quint16>(1, head.data() + 7);
            QByteArray block = head + text;
            block.resize(blocks * kBlock, '\0');
            mb += block;
            break;
        }
        case MemoPlace::SharedBlock:
            pendingShared << qMakePair(i, text);
            // Skips the patch below, because the shared block's offset is known only when all the
            // own blocks are in place.
            continue;
        case MemoPlace::PastTheEnd:
            // Points 262144 bytes in, which lies beyond the memo file as long as the other memos
            // stay shorter than that.
            place = quint32(64 * kBlock) | 0xFF;
            break;
        }
        qToLittleEndian<quint32>(place, field.data() + kLeader);
        qToLittleEndian<quint32>(quint32(text.size()), field.data() + kLeader + 4);
        qToLittleEndian<quint16>(1, field.data() + kLeader + 8);
        // Replaces as many bytes as it writes, so the positions of the later records stay right.
        table.replace(positions[i] + 10, kMemoLength, field);
    }
    if (!pendingShared.isEmpty()) {
        const quint32 offset = quint32(mb.size());
        shared = QByteArray(kBlock, '\0');
        shared[0] = 3;
        qToLittleEndian<quint16>(1, shared.data() + 1);
        for (const auto &[row, text] : std::as_const(pendingShared)) {
            // Memos here lie in chunks of 16 bytes. The 64 entries of 5 bytes end at 12 + 320 =
            // 332, so chunk 21, at byte 336, is the first free one. A text of 20 bytes takes 2
            // chunks with 4 bytes used in the last, and the next memo starts at chunk 23. Together
            // the memos must fit chunks 21 to 255 and 64 entries.
            const int chunks = int((text.size() + 15) / 16);
            char *entry = shared.data() + 12 + sharedSlots * 5;
            entry[0] = char(sharedChunk);
            entry[1] = char(chunks);
            qToLittleEndian<quint16>(1, entry + 2);
            entry[4] = char(text.size() - (chunks - 1) * 16);
            std::memcpy(shared.data() + sharedChunk * 16, text.constData(), size_t(text.size()));
            QByteArray field(kMemoLength, '\0');
            std::memcpy(field.data(), text.constData(), size_t(qMin<qsizetype>(kLeader, text.size())));
            qToLittleEndian<quint32>(offset | quint32(sharedSlots), field.data() + kLeader);
            qToLittleEndian<quint32>(quint32(text.size()), field.data() + kLeader + 4);
            qToLittleEndian<quint16>(1, field.data() + kLeader + 8);
            table.replace(positions[row] + 10, kMemoLength, field);
            ++sharedSlots;
            sharedChunk += chunks;
        }
        mb += shared;
    }
    if (!writeBytes(path, table))
        return false;
    // Without the memo file the table still points into it, and the call counts as a success.
    return !withMemoFile || writeBytes(sibling(path, QStringLiteral(".mb")), mb);
}

QList<DbaseField> peopleDbaseFields()
{
    return {{QStringLiteral("NAME"), 'C', 20, 0}, {QStringLiteral("AGE"), 'N', 3, 0},
            {QStringLiteral("BORN"), 'D', 8, 0},  {QStringLiteral("MEMBER"), 'L', 1, 0},
            {QStringLiteral("NOTES"), 'M', 10, 0}};
}

// There is no notes column here, so the writer, which goes by the fields, passes over the fifth
// text of peopleRows().
QList<ParadoxField> peopleParadoxFields()
{
    return {{QStringLiteral("Name"), pxfAlpha, 20}, {QStringLiteral("Age"), pxfLong, 4},
            {QStringLiteral("Born"), pxfDate, 4}, {QStringLiteral("Member"), pxfLogical, 1}};
}

// The rows bring in accented letters, a leap day, an apostrophe, a line break inside a memo, and
// empty values for number, date, logical and memo.
QList<QStringList> peopleRows()
{
    return {
        {QStringLiteral("Zoë Müller"), QStringLiteral("41"), QStringLiteral("1984-02-29"), QStringLiteral("1"),
         QStringLiteral("Likes tea.\r\nAnd cake.")},
        {QStringLiteral("O'Brien"), QStringLiteral("7"), QStringLiteral("2018-12-16"), QStringLiteral("0"), QString()},
        {QStringLiteral("Ann Lee"), QString(), QString(), QString(), QStringLiteral("Moved abroad")},
    };
}

}  // namespace tablefixtures
