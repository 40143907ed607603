// What the family's other programs record about a contact, which the contact viewer
// lists: items lent from the collections, letters and e-mails, journal entries, gifts,
// money paid, owed and receivable, and photos. Empty until a program writes them.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

QString columns(std::initializer_list<const char *> texts, const QString &head = QString(),
                const QString &tail = QString())
{
    QStringList list;
    if (!head.isEmpty())
        list << head;
    for (const char *t : texts)
        list << QStringLiteral("\"%1\" " OV_TEXT).arg(QLatin1String(t));
    if (!tail.isEmpty())
        list << tail;
    return list.join(QStringLiteral(", "));
}

// The books, software and videos lent to a contact ("lentid" is the contact's id).
Table collection(const char *name, std::initializer_list<const char *> texts)
{
    return {QLatin1String(name), columns(texts, QStringLiteral(R"("id" INTEGER PRIMARY KEY)"), QStringLiteral(R"("lentid" INTEGER)")),
            {}, false, {}};
}

QString userCollectionColumns()
{
    QStringList list{QStringLiteral(R"("id" INTEGER PRIMARY KEY)"), QStringLiteral(R"("collid" INTEGER)"),
                     QStringLiteral("\"Sticker No\" " OV_TEXT)};
    for (int i = 1; i <= 6; ++i)
        list << QStringLiteral("\"Plain%1\" " OV_TEXT).arg(i);
    list << QStringLiteral(R"("Date purchased" TEXT)");
    for (const char *t : {"Rating", "Status", "Lentname"})
        list << QStringLiteral("\"%1\" " OV_TEXT).arg(QLatin1String(t));
    list << QStringLiteral(R"("Amount" REAL)") << QStringLiteral("\"Remark\" " OV_TEXT);
    for (int i = 1; i <= 6; ++i)
        list << QStringLiteral("\"Drop%1\" " OV_TEXT).arg(i);
    list << QStringLiteral("\"Category\" " OV_TEXT);
    return list.join(QStringLiteral(", "));
}

}  // namespace

Schema contactLinkTables()
{
    return {
        collection("cla_books", {"title", "category", "user category"}),
        collection("cla_software", {"title", "category", "user category"}),
        collection("cla_videos", {"title", "category", "user category"}),
        collection("cla_music", {"title", "autocat", "category"}),
        // The user's own collections: their names, the names of their fields
        // (Plain1 to Plain6, then Drop1 to Drop6) and the items lent from them.
        {QStringLiteral("cla_usermast"), columns({"name"}, QStringLiteral(R"("id" INTEGER PRIMARY KEY)")), {}, false, {}},
        {QStringLiteral("cla_fieldmast"), columns({"fieldname"}, QStringLiteral(R"("collid" INTEGER)")), {}, false, {}},
        {QStringLiteral("cla_usertrans"), userCollectionColumns(), {}, false, {}},
        // Letters (the merged letter as rich text) and e-mails; type1 and type say
        // whether they were sent or received.
        {QStringLiteral("cnt_letters"),
         columns({"mailid", "mailcateg", "mailtype", "type1", "type2", "merged"},
                 QStringLiteral(R"("id" INTEGER PRIMARY KEY, "perid" INTEGER, "Date" TEXT)")),
         {}, false, {}},
        {QStringLiteral("cnt_emails"),
         columns({"type", "mailid", "mailcateg", "mailtype", "desc"},
                 QStringLiteral(R"("id" INTEGER PRIMARY KEY, "perid" INTEGER, "Date" TEXT)")),
         {}, false, {}},
        {QStringLiteral("ov_journal"),
         columns({"categ1", "categ2", "desc", "person1", "person2", "source"}, QStringLiteral(R"("jdate" TEXT)")), {}, false, {}},
        {QStringLiteral("gf_gift"),
         columns({"ch_gifttype", "ch_occasion", "gftcon"}, QStringLiteral(R"("perid" INTEGER, "ch_date" TEXT)"),
                 QStringLiteral(R"("ch_cash" REAL, "ch_worth" REAL)")),
         {}, false, {}},
        {QStringLiteral("OV_PMONEY"),
         columns({"CATE_1", "DESCRIPTION", "VIVAZ"}, QStringLiteral(R"("DATE" TEXT, "AMOUNT" REAL)")), {}, false, {}},
        {QStringLiteral("OV_MONEYRP"),
         columns({"DETAILS", "PERSON", "TYPE"}, QStringLiteral(R"("DATE" TEXT, "AMOUNT" REAL)")), {}, false, {}},
        // Photos and the people on them ("locationmain" is the picture's path).
        {QStringLiteral("ov_p_a_photodata"), columns({"person", "person1", "locationmain"}), {}, false, {}},
    };
}

}  // namespace db::schema
