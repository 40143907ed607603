/*
 * Fills one label with the contact's picture or shows the other in its place, so that one of the
 * two is always hidden.
 */
#include "contactPhoto.h"

#include "common/db/Recordset.h"
#include "common/imaging/ShownPicture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QSqlRecord>

namespace components::vivaz {

void showContactPhoto(const QSqlRecord &contact, QLabel *image, QLabel *missing)
{
    missing->hide();
    const QString path = db::fieldText(contact, QStringLiteral("photloc"));
    // A blank path, a missing file and a failed decode all end as a null image. The size is in
    // device pixels: 100 by 120 at ratio 1.5 asks for 150 by 180.
    const imaging::ShownPicture photo =
        path.isEmpty() || !QFileInfo(path).isFile()
            ? imaging::ShownPicture()
            : imaging::loadShown(path, imaging::boxForStretching(image->size() * image->devicePixelRatioF()));
    if (!photo.image.isNull()) {
        image->setPixmap(QPixmap::fromImage(photo.image));
        image->show();
        return;
    }
    image->clear();
    image->hide();
    missing->show();
}

}  // namespace components::vivaz
