#pragma once

// dBase and Paradox tables made by the tests: shapelib and pxlib write them, and a
// small memo writer of the tests writes the dBase memo file in each of its layouts.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace tablefixtures {

struct DbaseField {
    QString name;
    char type = 'C';  // C N F D L M
    int width = 10;
    int decimals = 0;
};

enum class MemoLayout { DbaseIII, DbaseIV, FoxPro };

// A .dbf with the fields and rows given. A row holds one text per field as the user
// reads it: C, N and F as they stand, D "YYYY-MM-DD" or empty, L "1", "0" or empty,
// M the memo's text (written to the memo file beside the table; empty for none).
// codePage "UTF-8" writes a .cpg and UTF-8 text; otherwise the text is Windows-1252
// and the header says so. Deleted rows are listed by their index.
bool writeDbase(const QString &path, const QList<DbaseField> &fields, const QList<QStringList> &rows,
                MemoLayout memo = MemoLayout::DbaseIII, const QString &codePage = QString(),
                const QList<int> &deleted = {});

struct ParadoxField {
    QString name;
    int type = 0x01;  // pxlib's field types: 0x01 alpha, 0x02 date, 0x03 short, 0x04 long, 0x06 number, 0x09 logical
    int length = 10;
};

// A .db with the fields and rows given, Windows-1252 text; values as writeDbase takes
// them (dates "YYYY-MM-DD"; logical "1", "0"; numbers with a point; empty for none).
bool writeParadox(const QString &path, const QList<ParadoxField> &fields, const QList<QStringList> &rows);

// Deletes count records from the record numbered from on, through pxlib itself, which
// leaves a block it empties in the chain of blocks.
bool deleteParadoxRecords(const QString &path, int from, int count);

// The first field, text, of every record as pxlib itself reads the table; nothing where
// pxlib cannot open it or counts other records in its blocks than its header does.
std::optional<QStringList> paradoxFirstFields(const QString &path);

enum class MemoPlace { InRecord, SharedBlock, OwnBlock, PastTheEnd };

// A Paradox table of two fields, Title (text 10) and Notes (memo, 10 bytes of it kept
// in the record), one row per memo, each memo kept where asked in the memo file (.mb)
// beside it, as Paradox keeps memos: a short one in the record alone, others in a
// block they share or in blocks of their own; a memo "past the end" points beyond the
// memo file. withMemoFile false leaves the memo file out.
bool writeParadoxMemos(const QString &path, const QList<QPair<QString, MemoPlace>> &memos, bool withMemoFile = true);

// The people table both formats are tested on: Name (text 20), Age (number),
// Born (date), Member (yes/no), and for dBase Notes (memo).
QList<DbaseField> peopleDbaseFields();
QList<ParadoxField> peopleParadoxFields();
QList<QStringList> peopleRows();  // Name, Age, Born, Member, Notes

QByteArray fileBytes(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

}  // namespace tablefixtures
