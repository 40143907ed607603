/*
 * Asks for one picture through the platform's open prompt; a dialog without an answer and an empty
 * answer both reach the caller as the empty text.
 */
#include "FileBrowse.h"

#include "platform/Services.h"

namespace pictures {

QString browseForPicture(const QString &startFolder)
{
    static const QString filter = QStringLiteral(
        "Pictures (*.bmp *.dib *.jpg *.jpeg *.gif *.png *.tif *.tiff *.tga *.pcx *.dcx *.ppm *.pgm *.pbm *.wpg "
        "*.ico *.cur *.wmf *.emf *.webp);;All files (*)");
    return platform::services().prompts().openFile(QStringLiteral("Select Picture"), startFolder, filter).value_or(QString());
}

}  // namespace pictures
