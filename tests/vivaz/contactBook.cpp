/*
 * Puts contacts into a database through bound SQL statements and returns the component's global
 * variables to their starting values. A failed statement is reported as a warning, and the test
 * goes on.
 */
#include "contactBook.h"

#include "components/vivaz/basVivaz.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace testing {

ContactBook::ContactBook()
    : path(db::userDatabasePath())
    , database(db::openUserDatabase())
{
    // The reset clears ContactDataPath, so the path has to be set after it.
    resetVivazState();
    components::vivaz::ContactDataPath = path;
}

qint32 ContactBook::add(const QVariantMap &fields)
{
    // The three lists grow together, so the n-th mark stands for the n-th column and value.
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // A column name cannot be bound, so it is quoted into the text; the values are bound and
        // may hold apostrophes.
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    QSqlQuery q(database->sql());
    q.prepare(QStringLiteral("INSERT INTO CNT_MAIN (%1) VALUES (%2)").arg(names.join(','), marks.join(',')));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning("adding a contact: %s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

void ContactBook::run(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(database->sql());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void resetVivazState()
{
    using namespace components::vivaz;
    ContactDataPath.clear();
    ContactConnection.reset();
    CurVivazId = 0;
    for (QString *s : {&CurPersonName, &CurCompany, &CurMobile, &CurAddress1, &CurAddress2, &CurPhone1, &CurPhone2,
                       &CurPhone3, &CurCity, &CurState, &CurPin, &CurCountry, &CurPhotoPath})
        s->clear();
    NationalDateFormat = false;
}

QString writePicture(const QString &path, const QSize &size, const QColor &color)
{
    // save() does not create missing folders, and takes the format from the file's suffix.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

}  // namespace testing
