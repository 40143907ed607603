// Tables of the notebook in vazazuzada.dll beside its document register (declared with
// the organizer): the flags offered for a document, the optional columns of the wide
// document list, the register's look-up of a document by its path, and the common
// words and keywords of the editors' tables that a household starts with.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// Each flag becomes a row of Ut_notebookMaster, where the text itself is the primary key, so the
// list must not repeat one. The texts are put into SQL without escaping and must hold no
// apostrophe.
const char *const kFlags[] = {"Important", "Urgent", "Pending", "Follow Up", "Done", "Personal", "Household"};

// The optional columns of the wide list; nothing edits them, so all are shown.
const char *const kShownColumns[] = {"Type",    "Category1", "SerialNo", "Date",     "Path",
                                     "mdate",   "Version",   "Author",   "Progress", "Flags"};

// Common words for autotext, by subject; the user's own go under "UserDefine".
const char *const kEnglishWords =
    "about above absolute accept accident according account achieve across action active activity "
    "actually address administration admit adult advance advantage advertise advice affect afford afraid "
    "after afternoon again against agency agreement ahead allow almost alone along already also although "
    "always amazing among amount analysis ancient animal announce annual another answer anxious anybody "
    "anything anyway anywhere apartment apparent appear apple application apply appointment appreciate "
    "approach appropriate approve argument around arrange arrival article artist assistant attempt "
    "attention attitude attractive audience author autumn available average avoid awake aware baby "
    "background balance basket battle beautiful because become bedroom before begin beginning behaviour "
    "behind believe belong below beneath benefit beside between beyond birthday biscuit blanket borrow "
    "bottle bottom boundary breakfast breathe bridge brief bright brilliant brother budget building "
    "business butter calendar camera capable capital careful carpet carry celebrate central century "
    "certain certainly chair challenge chance change character charge cheap check chemist chicken "
    "children chocolate choice choose church cinema circle citizen classroom clean clear clever climate "
    "clothes coffee collect college colour comfortable common community company compare complete "
    "computer concern condition confident connect consider contain continue control conversation cooking "
    "correct cottage country couple courage course cousin cover create credit culture cupboard curtain "
    "customer daily damage dangerous daughter decide decision deliver demand dentist department describe "
    "description design detail develop dictionary difference different difficult dinner direction "
    "discover discussion distance doctor document double download drawer dream during early earth easily "
    "education effect effort either electric elephant elevator else empty encourage energy engine enjoy "
    "enough enter entrance environment equipment escape especially evening event every everybody "
    "everyone everything everywhere exactly example excellent except exchange excited exercise expect "
    "expensive experience explain factory family famous farmer fashion father favourite feeling festival "
    "final finally finger finish follow foreign forest forget forward freedom fresh friend friendly "
    "frighten front fruit funny furniture future garage garden general generous gentle glasses "
    "government grandfather grandmother grateful ground group guess guest guitar happen happiness health "
    "healthy heavy height helpful history holiday homework honest hospital hotel household however "
    "hundred hungry husband idea identity imagine immediately important improve include income increase "
    "indeed independent information insurance interest interesting international interview introduce "
    "invitation island jacket journey juice kettle kitchen knowledge language laptop later laugh laundry "
    "leather lesson letter library license listen little living local lovely lunch machine magazine "
    "manager market marriage medicine meeting member memory message method middle minute mirror mistake "
    "modern moment money month morning mother mountain museum music narrow national natural nearly "
    "necessary neighbour nervous never newspaper nothing notice number nurse object obvious occasion "
    "office often opinion opportunity orange order ordinary organise original outside package paint "
    "paper parent particular partner passenger passport payment pencil people pepper percent perfect "
    "perhaps person personal phone photograph picture place planet please pleasure pocket police polite "
    "popular position possible potato powerful practice prepare present pressure pretty price private "
    "probably problem produce programme project promise proper protect public purpose quality quarter "
    "question quickly quiet railway rather reason receipt receive recent recipe record regular relation "
    "remember repair repeat reply report request restaurant result return rice river salary sandwich "
    "satisfied school science season second secret secretary section sentence separate serious service "
    "several shelter shopping shoulder signature silver simple sincerely single sister situation sleep "
    "slowly small smile society soldier somebody someone something sometimes somewhere special station "
    "statement stomach straight strange street strong student subject success sudden sugar summer "
    "support surprise sweater system table teacher telephone television temperature thank theatre "
    "therefore thing thousand through ticket today together tomorrow tonight towel traffic travel "
    "trouble trousers typical umbrella uncle understand uniform university until usually vacation "
    "valuable vegetable village visitor wallet warm washing weather wedding weekend welcome whatever "
    "whether window winter without wonderful worker world worried writer yesterday yourself ";
const char *const kHindiWords =
    "\u0928\u092e\u0938\u094d\u0924\u0947 \u0927\u0928\u094d\u092f\u0935\u093e\u0926 "
    "\u092a\u0930\u093f\u0935\u093e\u0930 \u0918\u0930 \u092c\u093e\u091c\u093c\u093e\u0930 "
    "\u0935\u093f\u0926\u094d\u092f\u093e\u0932\u092f \u092a\u0941\u0938\u094d\u0924\u0915 "
    "\u0938\u092e\u093e\u091a\u093e\u0930 \u0938\u092a\u094d\u0924\u093e\u0939 "
    "\u0924\u094d\u092f\u094b\u0939\u093e\u0930 \u0938\u094d\u0935\u093e\u0938\u094d\u0925\u094d\u092f "
    "\u092d\u094b\u091c\u0928 \u092e\u093f\u0924\u094d\u0930 \u0915\u0943\u092a\u092f\u093e";
// The keywords offered for a household's documents.
const char *const kHouseholdKeywords = "Bank Bills Car Family Home Insurance Medical Recipes School Tax Travel Warranty";

// Adds the words to a table that may hold some of them already: each missing one once.
QString missingWordsRow(const QString &table, const QString &columns, const QString &subject, const char *words)
{
    // One statement carries the whole list: the words form a VALUES table, and NOT EXISTS drops
    // those the target already holds. editorsTables also puts "about" under English, so with its
    // rows in place "about" is skipped and "above" is added. Its INSERTs make no such check, so
    // they have to run first, or the shared words would be stored twice. The test sees the table
    // as it was before the statement, so a list must not repeat a word itself.
    QStringList values;
    // The English list ends in a space, which would give an empty last part; SkipEmptyParts keeps
    // that from becoming a blank keyword. Each word turns into a tuple, ('English', 'about') with
    // a subject or ('Bank') without one. Words are not escaped, so they must hold no apostrophe.
    for (const QString &word : QString::fromUtf8(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << (subject.isEmpty() ? QStringLiteral("('%1')").arg(word) : QStringLiteral("('%1', '%2')").arg(subject, word));
    // The subject decides the width of the tuples, of the SELECT and of the comparison alike. The
    // caller's columns must agree with it: subject then keyword when there is a subject, the
    // keyword alone when it is empty.
    const bool bySubject = !subject.isEmpty();
    // column1 and column2 are the names SQLite gives the columns of a VALUES clause. All five
    // texts go in through one arg call, so a percent sign inside a word is not taken for a
    // placeholder, and %1 is filled in both places. The table's column stands on the left of each
    // comparison, so its own collation decides whether a word in another case counts as present.
    // For the household keywords the condition reads w."keyword" = v.column1, and the SELECT takes
    // v.column1 alone.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (VALUES %4) AS v WHERE NOT EXISTS (SELECT 1 FROM %1 w "
                          "WHERE %5)")
        .arg(table, columns, bySubject ? QStringLiteral("v.column1, v.column2") : QStringLiteral("v.column1"),
             values.join(QStringLiteral(", ")),
             bySubject ? QStringLiteral("w.\"Subject\" = v.column1 AND w.\"Keyword\" = v.column2")
                       : QStringLiteral("w.\"keyword\" = v.column1"));
}

// Unlike missingWordsRow, these statements do not look for existing rows: an INSERT of a flag that
// the table already holds fails on the primary key.
QStringList flagRows()
{
    QStringList rows;
    for (const char *flag : kFlags)
        rows << QStringLiteral(R"(INSERT INTO Ut_notebookMaster ("Flags") VALUES ('%1'))").arg(QLatin1String(flag));
    return rows;
}

// One row for each of the ten names, all with the same Show value. FldName is the primary key, so
// a name may appear only once in kShownColumns, and a column added to the wide list needs its name
// there to get a row.
QStringList shownColumnRows()
{
    QStringList rows;
    for (const char *name : kShownColumns)
        rows << QStringLiteral(R"(INSERT INTO Ov_nbShow ("FldName", "Show") VALUES ('%1', -1))").arg(QLatin1String(name));
    return rows;
}

}  // namespace

// The first two entries declare tables; the others leave the column text empty and act on tables
// that must already exist, except ov_notescontent, whose own statements create it. Those
// statements depend on their order: the last one reads the index and fills the queue, so both must
// have been made before it. The index on Path is built with BINARY collation, and SQLite uses it
// only for comparisons under that same collation, so look-ups by path have to compare that way.
Schema notebookTables()
{
    // The queue holds bare ids, and INSERT OR IGNORE folds repeats, so two edits before a search
    // leave one row. An update queues the old and the new id: if document 5 becomes 8, both are
    // queued, so the entry under 5 can go and one under 8 can come. Updates that set neither
    // content nor id queue nothing, nor does a new row without content. The rowid in
    // ov_notescontent has to be the document's id, as the last statement compares the two.
    // Trigrams need at least three characters, so a shorter term matches nothing through MATCH.
    return {
        {QStringLiteral("Ut_notebookMaster"), QStringLiteral(R"("Flags" )" OV_TEXT R"( PRIMARY KEY)"), flagRows(), true},
        {QStringLiteral("Ov_nbShow"),
         QStringLiteral(R"("FldName" )" OV_TEXT R"( PRIMARY KEY, "Show" INTEGER)"), shownColumnRows(), true},
        {QStringLiteral("ut_NbKeyword"), QString(),
         {missingWordsRow(QStringLiteral("ut_NbKeyword"), QStringLiteral("\"Subject\", \"Keyword\""),
                          QStringLiteral("English"), kEnglishWords),
          missingWordsRow(QStringLiteral("ut_NbKeyword"), QStringLiteral("\"Subject\", \"Keyword\""),
                          QStringLiteral("Hindi"), kHindiWords)},
         true},
        {QStringLiteral("pda_Keyword1"), QString(),
         {missingWordsRow(QStringLiteral("pda_Keyword1"), QStringLiteral("\"keyword\""), QString(), kHouseholdKeywords)},
         true},
        // Every file operation finds its document by the exact path.
        {QStringLiteral("ov_notesdairy1"), QString(),
         {QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "ov_notesdairy1_Path" ON "ov_notesdairy1" ("Path" COLLATE BINARY))")},
         true},
        // The words of each document's content, found anywhere in any case through their
        // trigrams. Whoever writes the content, the triggers queue the row, and a search
        // first indexes what is queued; an older register queues all it holds.
        {QStringLiteral("ov_notescontent"), QString(),
         {QStringLiteral(R"(CREATE VIRTUAL TABLE IF NOT EXISTS ov_notescontent USING fts5("words", tokenize='trigram'))"),
          QStringLiteral(R"(CREATE TABLE IF NOT EXISTS ov_notescontent_queue ("id" INTEGER PRIMARY KEY))"),
          QStringLiteral(R"(CREATE TRIGGER IF NOT EXISTS ov_notescontent_added AFTER INSERT ON ov_notesdairy1 )"
                         R"(WHEN new."content" IS NOT NULL BEGIN )"
                         R"(INSERT OR IGNORE INTO ov_notescontent_queue ("id") VALUES (new."id"); END)"),
          QStringLiteral(R"(CREATE TRIGGER IF NOT EXISTS ov_notescontent_changed AFTER UPDATE OF "content", "id" )"
                         R"(ON ov_notesdairy1 BEGIN )"
                         R"(INSERT OR IGNORE INTO ov_notescontent_queue ("id") VALUES (old."id"); )"
                         R"(INSERT OR IGNORE INTO ov_notescontent_queue ("id") VALUES (new."id"); END)"),
          QStringLiteral(R"(CREATE TRIGGER IF NOT EXISTS ov_notescontent_deleted AFTER DELETE ON ov_notesdairy1 BEGIN )"
                         R"(INSERT OR IGNORE INTO ov_notescontent_queue ("id") VALUES (old."id"); END)"),
          QStringLiteral(R"(INSERT INTO ov_notescontent_queue ("id") SELECT "id" FROM ov_notesdairy1 )"
                         R"(WHERE "content" IS NOT NULL AND "id" NOT IN (SELECT rowid FROM ov_notescontent))")},
         true},
    };
}

}  // namespace db::schema
