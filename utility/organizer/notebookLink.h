#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the organizer's Olvane Notebook button writes into the notebook's register of
// documents (ov_notesdairy1), without a window.
namespace organizer {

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

// Registers the file as a business note unless the register holds it already, and
// returns the path under which it is held; nothing when the row could not be written.
std::optional<QString> registerInNotebook(const QSqlDatabase &db, const QString &path);

}  // namespace organizer
