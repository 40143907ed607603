/*
 * Two fixed tables feed the list functions and the lookups alike, so the order and spelling of
 * their rows decide both what is offered and what is recognised. The remaining functions work on
 * plain strings; targetPath checks nothing itself, so a name has to pass fileNameProblem first.
 */
#include "SaveAsRules.h"

#include "common/text/PathNames.h"

#include <QDir>

namespace imaging {

namespace {

struct PatternRow {
    const char *pattern;
    int saveType;  // 0: names no type
};

// A row's position is not its type: "*.PNG" stands at index 8 but saves as type 10.
const PatternRow kPatterns[] = {
    {"*.*", 0},    {"*.TGA", 1},  {"*.PCX", 2},  {"*.GIF", 3},  {"*.TIF", 4},  {"*.BMP", 5},  {"*.WPG", 6},
    {"*.JPG", 8},  {"*.PNG", 10}, {"*.PPM", 21}, {"*.PGM", 22}, {"*.PBM", 23}, {"*.DCX", 24},
};

struct DepthRow {
    const char *entry;
    int bits;
};

const DepthRow kDepths[] = {
    {"Mono (2 Colors)", 1},
    {"Small (16 Colors)", 4},
    {"Normal (256 Colors)", 8},
    {"Large (24K Colors)", 24},
};

}  // namespace

const char *const kBlankNameMessage = "Filename should not be blank";

const QStringList &saveAsPatterns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList patterns = [] {
        QStringList list;
        for (const PatternRow &row : kPatterns)
            list << QString::fromLatin1(row.pattern);
        return list;
    }();
    return patterns;
}

std::optional<int> saveTypeForPattern(const QString &pattern)
{
    // The "*.*" row is skipped by its 0, so callers get no value rather than type 0; "*.jpg" gives
    // 8.
    for (const PatternRow &row : kPatterns)
        if (row.saveType != 0 && pattern.compare(QLatin1String(row.pattern), Qt::CaseInsensitive) == 0)
            return row.saveType;
    return std::nullopt;
}

QString patternExtension(const QString &pattern)
{
    return pattern.mid(2);
}

const QStringList &depthEntries()
{
    static const QStringList entries = [] {
        QStringList list;
        for (const DepthRow &row : kDepths)
            list << QString::fromLatin1(row.entry);
        return list;
    }();
    return entries;
}

std::optional<int> bitsForDepthEntry(const QString &entry)
{
    // Unlike patterns, entries must match exactly, case included.
    for (const DepthRow &row : kDepths)
        if (entry == QLatin1String(row.entry))
            return row.bits;
    return std::nullopt;
}

QString proposedName(const QString &picturePath)
{
    const QString name = text::GetFileName(picturePath);
    // A name that begins with a point, such as ".photo", gives an empty proposal, which
    // fileNameProblem reports as blank.
    const int point = name.indexOf(QLatin1Char('.'));
    return point < 0 ? name : name.left(point);
}

QString fileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QString::fromLatin1(kBlankNameMessage);
    // The name always gets an extension after it, so points are only part of a name
    // ("Trip..2004"); only a separator would lead elsewhere.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("A file name cannot hold \"/\" or \"\\\". Type the name only; choose the "
                              "folder under \"Location\".");
    return QString();
}

// "Trip..2004" with "*.JPG" ends in "Trip..2004.jpg". QDir::filePath ignores the folder when given
// an absolute name, one more reason separators are refused beforehand.
QString targetPath(const QString &folder, const QString &name, const QString &pattern)
{
    // Extensions are written in lower case, as this desktop's programs expect them.
    return QDir(folder).filePath(name + QLatin1Char('.') + patternExtension(pattern).toLower());
}

}  // namespace imaging
