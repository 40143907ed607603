/*
 * Turns names and keyword cells into the forms the notebook stores or shows. The functions work on
 * strings alone and touch neither disk nor database, so a caller has to carry out a rename itself.
 * A typed name that cannot be used comes back as a message in the error field, with the new path
 * left empty.
 */
#include "notebookRules.h"

#include "documentKind.h"

#include "common/text/KeywordList.h"
#include "common/text/PathNames.h"

#include <QFileInfo>

namespace utility {

QString panelName(const QString &documentName, const QString &ext)
{
    return documentName + QLatin1Char('.') + ext;
}

Rename propertyRename(const QString &oldPath, const QString &documentName, const QString &ext, const QString &typed)
{
    Rename r;
    // Compared before trimming, so a name left as shown passes through unchanged even if it holds
    // outer spaces or a slash.
    if (typed == panelName(documentName, ext)) {
        r.newPath = oldPath;
        r.storedName = documentName;
        r.sameFile = true;
        return r;
    }
    QString name = typed.trimmed();
    // The extension as the panel showed it; typed in another case, it is the user's.
    const QString shownExt = QLatin1Char('.') + ext;
    if (name.endsWith(shownExt))
        name.chop(shownExt.size());
    if (name.isEmpty()) {
        r.error = QStringLiteral("Please enter the Document Name");
        return r;
    }
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        r.error = QStringLiteral("\"%1\" cannot be a file's name.").arg(name);
        return r;
    }
    if (oldPath.isEmpty()) {
        // No file to give the name: only the stored name changes.
        r.storedName = name;
        r.sameFile = true;
        return r;
    }
    const QString oldName = QFileInfo(oldPath).fileName();
    // A dot that opens the name makes no extension.
    const int dot = int(oldName.lastIndexOf(QLatin1Char('.')));
    const QString ownExt = dot > 0 ? oldName.mid(dot) : QString();
    // The size test keeps a name that is nothing but the extension from counting as one that
    // already has it.
    const bool hasOwnExt = !ownExt.isEmpty() && name.size() > ownExt.size() && name.endsWith(ownExt, Qt::CaseInsensitive);
    const QString fileName = hasOwnExt || ownExt.isEmpty() ? name : name + ownExt;
    // With /a/Plan.rtf stored as Plan and Budget typed, fileName is Budget.rtf, Budget is stored
    // and newPath becomes /a/Budget.rtf. Had the stored name been Plan.rtf, Budget.rtf would be
    // stored.
    r.storedName = documentName == oldName || ownExt.isEmpty() ? fileName : fileName.left(fileName.size() - ownExt.size());
    const int slash = int(oldPath.lastIndexOf(QLatin1Char('/')));
    r.newPath = (slash < 0 ? QString() : oldPath.left(slash + 1)) + fileName;
    r.sameFile = r.newPath == oldPath;
    return r;
}

bool WordInList(const QString &list, const QString &word)
{
    return text::splitKeywordList(list).contains(word);
}

QString joinKeywords(const QStringList &cells)
{
    QString list;
    for (const QString &cell : cells) {
        // The first keyword starts the list without a comma. Later cells are looked up in it with
        // case, so Tax and tax are both kept.
        if (list.isEmpty())
            list = text::keywordAsWritten(cell);
        else if (!WordInList(list, cell))
            list += QLatin1Char(',') + text::keywordAsWritten(cell);
    }
    return list;
}

QString treeNodeText(const QString &name)
{
    // A name without letters, such as 2024, equals both its upper and lower form and is returned
    // as it is.
    if (name.isEmpty() || name != name.toUpper() || name == name.toLower())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

bool opensAsText(const QString &fileName)
{
    for (const char *extension : {"rtf", "txt", "doc"})
        if (hasExtension(fileName, QLatin1String(extension)))
            return true;
    return false;
}

QString AddDefaultExtension(const QString &typed, const QString &ownFileName)
{
    if (typed.contains(QLatin1Char('.')))
        return typed;
    const int dot = int(ownFileName.lastIndexOf(QLatin1Char('.')));
    return dot > 0 ? typed + ownFileName.mid(dot) : typed;
}

QString NameBeforeDot(const QString &text)
{
    const int dot = int(text.indexOf(QLatin1Char('.')));
    return dot < 0 ? text : text.left(dot);
}

ScannedName scannedName(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString ext = text::GetExtension(fileName);
    // Plan.v2.txt gives the name Plan and the extension txt; the middle part goes into neither.
    return {NameBeforeDot(fileName), ext.isEmpty() ? QStringLiteral("rtf") : ext};
}

}  // namespace utility
