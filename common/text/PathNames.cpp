/*
 * Cuts paths and file names apart as plain text, and words a file's size and attributes for
 * display. The path helpers look for a separator or a point and cut there; they do not touch the
 * disk and keep no state, so the calls can come in any order. Helpers that cut at the same place
 * differ in what they give when nothing is found: the whole text, an empty text or no value.
 */
#include "PathNames.h"

#include <QLocale>
#include <cmath>

namespace text {

namespace {

int lastSeparator(const QString &s)
{
    return qMax(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Sizes round half to even, so 1.5 KB and 2.5 KB both show as 2 KB.
double roundHalfEven(double v)
{
    return std::nearbyint(v);  // the default floating-point rounding mode is to nearest, ties to even
}

}  // namespace

QString StripExtension(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(dot);
}

QString GetExtension(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFolderPart(const QString &path)
{
    const int sep = lastSeparator(path);
    return sep < 0 ? path : path.left(sep);
}

std::optional<QString> GetFileNameVariant(const QString &path)
{
    const int sep = lastSeparator(path);
    if (sep < 0)
        return std::nullopt;
    return path.mid(sep + 1);
}

QString GetFileNameOrEmpty(const QString &path)
{
    const int sep = lastSeparator(path);
    return sep < 0 ? QString() : path.mid(sep + 1);
}

QString EnsureTrailingBackslash(const QString &path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + (path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\'));
}

QString GetFileName(const QString &path)
{
    const int sep = lastSeparator(path);
    return sep < 0 ? path : path.mid(sep + 1);
}

QString ExtractFileName(const QString &path)
{
    // The search below leaves out the last character, so a separator at the end does not count:
    // "C:\docs\old\" gives "old\", where GetFileName gives an empty text.
    if (path.size() < 2)
        return path;
    const int sep = lastSeparator(path.left(path.size() - 1));
    return sep < 0 ? path : path.mid(sep + 1);
}

QString MakeExtensionPattern(const QString &name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : QStringLiteral("*.") + name.mid(dot + 1);
}

QString GetDotExtension(const QString &name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : QStringLiteral(".") + name.mid(dot + 1);
}

QString FormatFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral("Byte");
    const double k = roundHalfEven(double(bytes) / 1024.0);
    // Tested after rounding: 1048064 bytes are 1023.5 Kb, which rounds to 1024 and goes on to show
    // as 1Mb, not 1024Kb.
    if (k < 1024)
        return QString::number(qint64(k)) + QStringLiteral("Kb");
    const double m = roundHalfEven(k / 1024.0 * 100.0) / 100.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = locale.toString(m, 'f', 2);
    const QString point = locale.decimalPoint();
    // Zeros are trimmed just when there is a point to stop at, so "10.00" becomes "10." and then
    // "10", not "1".
    if (s.contains(point)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(point))
            s.chop(point.size());
    }
    return s + QStringLiteral("Mb");
}

QString GetAttributeText(quint8 attributes)
{
    // The whole value is compared, not its single bits, so a combination not listed here, or 0,
    // falls to the default.
    switch (attributes) {
    case 32: return QStringLiteral("A");
    case 33: return QStringLiteral("AR");
    case 34: return QStringLiteral("AH");
    case 35: return QStringLiteral("ARH");
    case 1: return QStringLiteral("R");
    case 3: return QStringLiteral("RH");
    case 2: return QStringLiteral("H");
    default: return QStringLiteral("S");
    }
}

}  // namespace text
