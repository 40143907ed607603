#pragma once

#include "common/db/Written.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the organizer's Olvane Notebook button writes into the notebook's register of
// documents (ov_notesdairy1), without a window.
namespace utility {

// A document's name and extension as the notebook lists them: the file name split at
// its last point ("report.final.rtf": "report.final" and "rtf"); a name without a
// point is the whole name, with the extension "rtf".
struct NotebookNames {
    QString documentName;
    QString ext;
};
NotebookNames notebookNames(const QString &path);

// The path under which the register holds the file: its own path, or a spelling in
// another letter case that names the same file on disk. Nothing when it is not
// registered.
std::optional<QString> registeredPath(const QSqlDatabase &db, const QString &path);

// What registering a file came to: the path under which the register holds it, or,
// where the row could not be written, why.
struct Registered {
    db::Written written;
    QString path;
};
// Registers the file as a business note unless the register holds it already. The
// look-up and the new row are one write, begun first, so that a program writing
// meanwhile is waited for and the file is not registered twice.
Registered registerInNotebook(const QSqlDatabase &db, const QString &path);

}  // namespace utility
