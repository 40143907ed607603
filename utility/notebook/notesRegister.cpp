#include "notesRegister.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"

#include <QLocale>
#include <QSqlQuery>

namespace notebook {

const QStringList &listColumns()
{
    static const QStringList columns{
        QStringLiteral("id"),      QStringLiteral("DocumentName"), QStringLiteral("Date"),   QStringLiteral("Category1"),
        QStringLiteral("Type"),    QStringLiteral("mDate"),        QStringLiteral("SerialNo"), QStringLiteral("ext"),
        QStringLiteral("Author"),  QStringLiteral("Version"),      QStringLiteral("Progress"), QStringLiteral("Flags"),
        QStringLiteral("Path"),    QStringLiteral("bgcolor"),      QStringLiteral("DocType"),  QStringLiteral("Picfilelink"),
    };
    return columns;
}

static QString selectList(const QString &where)
{
    QStringList quoted;
    for (const QString &c : listColumns())
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return QStringLiteral("select %1 from ov_notesdairy1%2 order by \"DocumentName\"")
        .arg(quoted.join(QLatin1String(", ")), where.isEmpty() ? QString() : QLatin1String(" where ") + where);
}

Statement letterList(const QString &caption)
{
    if (caption == QLatin1String("All"))
        return {selectList(QString()), {}};
    return {selectList(QStringLiteral("\"DocumentName\" like ?")), {db::likeLiteral(caption) + QLatin1Char('*')}};
}

std::optional<Statement> typeList(int tab)
{
    const QString byType = QStringLiteral("\"DocType\" = ? collate binary");
    switch (tab) {
    case 1:
        return Statement{selectList(QStringLiteral("(\"DocType\" = ? collate binary or \"DocType\" = ? collate binary)")),
                         {kTypeNotes, kTypeMultimedia}};
    case 2:
        return Statement{selectList(byType), {kTypeQuickNotes}};
    case 3:
        return Statement{selectList(byType), {kTypePrsRecords}};
    case 4:
        return Statement{selectList(byType), {kTypeLetters}};
    case 5:
        return Statement{selectList(byType), {kTypeList}};
    case 6:
        return Statement{selectList(byType), {kTypePicture}};
    default:
        return std::nullopt;
    }
}

bool isSpreadsheet(const QString &ext)
{
    return ext.toUpper() == QLatin1String("XLS");
}

QString rowIconName(const QString &docType, const QString &ext)
{
    if (isSpreadsheet(ext))
        return QStringLiteral("ImgXl");
    static const QList<std::pair<QString, QString>> icons{
        {kTypeNotes, QStringLiteral("ImgNote")},       {kTypeQuickNotes, QStringLiteral("ImgQuickNote")},
        {kTypeAudio, QStringLiteral("ImgAudio")},      {kTypePicture, QStringLiteral("ImgPicture")},
        {kTypeLetters, QStringLiteral("ImgLetter")},   {kTypePrsRecords, QStringLiteral("ImgPr")},
        {kTypeList, QStringLiteral("ImgList")},
    };
    for (const auto &[type, icon] : icons)
        if (type == docType)
            return icon;
    return QStringLiteral("ImgOther");
}

QString listDateFormat(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
}

QDate storedDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

QString shownDate(const QVariant &value, const QString &format)
{
    const QDate date = storedDate(value);
    return date.isValid() ? QLocale().toString(date, format) : QString();
}

std::optional<QSqlRecord> rowByPath(const QSqlDatabase &db, const QString &path)
{
    return db::firstRow(db, QStringLiteral("select * from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
}

std::optional<QSqlRecord> rowById(const QSqlDatabase &db, qint64 id)
{
    return db::firstRow(db, QStringLiteral("select * from ov_notesdairy1 where \"id\" = ?"), {id});
}

QList<ShownColumn> shownColumns(const QSqlDatabase &db)
{
    static const QStringList recognised{
        QStringLiteral("Type"),  QStringLiteral("Category1"), QStringLiteral("SerialNo"), QStringLiteral("Date"),
        QStringLiteral("Path"),  QStringLiteral("mdate"),     QStringLiteral("Version"),  QStringLiteral("Author"),
        QStringLiteral("Progress"), QStringLiteral("Flags"),
    };
    QList<ShownColumn> columns;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select \"FldName\", \"Show\" from Ov_nbShow order by \"FldName\"")))
        return columns;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The names are the list's column keys, compared as the keys are.
        for (const QString &key : recognised)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                columns.append({key, db::asBool(q.value(1))});
    }
    return columns;
}

QStringList flagChoices(const QSqlDatabase &db)
{
    QStringList flags;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select \"Flags\" from Ut_notebookMaster where \"Flags\" is not null")))
        return flags;
    while (q.next())
        flags << q.value(0).toString();
    return flags;
}

}  // namespace notebook
