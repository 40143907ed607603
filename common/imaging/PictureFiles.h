#pragma once

#include "Picture.h"
#include "PictureEngine.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

// Reading picture files for the picture library: shared by the whole picture and the
// picture decoded for showing.
namespace imaging {

// How a picture file is decoded: the coder, named with every read so that the
// library never picks another from the content, and which of the file's pictures to
// read (the entry of an icon file).
struct Decoding {
    const char *coder;
    unsigned frame = 0;
};

// A picture file's bytes and how they decode.
struct PictureFile {
    QByteArray data;
    Decoding decoding;
};

// How a file's content decodes, whatever its name says; nothing when it is no picture
// of the suite. An icon file's largest entry is read.
std::optional<Decoding> decodingFor(const QByteArray &data, const QString &suffix);

// The picture library; null when it is missing.
PictureEngine *engine();
Result missingLibrary();

// A file's bytes, where its content is a picture of the suite and the library is there;
// else why not. A file of more than maxBytes (when not negative) is refused as too large
// to show before it is read.
std::variant<PictureFile, Result> readPictureFile(const QString &path, qint64 maxBytes = -1);

// Why a read came to nothing, in words for the user.
Result readFailure(ReadOutcome outcome, const QString &path);
Result tooLargeToShow(const QString &path, const QSize &size);

}  // namespace imaging
