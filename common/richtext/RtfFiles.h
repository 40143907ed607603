#pragma once

#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfWriter.h"

#include <QString>

class QTextDocument;

// Rich-text files as the windows open and save them.
namespace richtext {

// Replaces the document's content with the RTF file. False with a message, and the
// document untouched, when the file cannot be read or is not RTF.
bool loadRtfFile(const QString &path, QTextDocument *doc, QString *error = nullptr);

// Writes the document as RTF, replacing the file only once the whole of it is written,
// so a failed save leaves the old file whole.
bool saveRtfFile(const QString &path, const QTextDocument &doc, QString *error = nullptr);

}  // namespace richtext
