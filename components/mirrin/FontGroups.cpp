/*
 * Sorts the installed fonts onto the picker's four tabs and does the arithmetic of its size box.
 * Three tabs are fixed lists of names, and the fourth takes what a separate exclusion set does not
 * hold. For a tab, the family names are first stripped of their foundries, then walked in
 * installed order, so that a substituted name can be put where its replacement face stands. The
 * size functions keep no state: they take the box's text or a number and return the result.
 */
#include "FontGroups.h"

#include "common/text/NumberFormat.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace components::mirrin::control {

namespace {

const QStringList &regularFonts()
{
    static const QStringList names = {
        QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("Arial Black"),
        QStringLiteral("MS Sans Serif"), QStringLiteral("Comic Sans MS"), QStringLiteral("MS Serif"),
        QStringLiteral("Verdana"), QStringLiteral("Papyrus"), QStringLiteral("Aardvark Bold"),
        QStringLiteral("AdoveGaramond"), QStringLiteral("Antique Olive"), QStringLiteral("Bauhaus 93"),
        QStringLiteral("Bongo"), QStringLiteral("Britannic Bold"), QStringLiteral("CG Omega"),
        QStringLiteral("Erie Black"), QStringLiteral("Footlight MT Light"), QStringLiteral("Impact"),
        QStringLiteral("Times"), QStringLiteral("Univers Condensed"),
    };
    return names;
}

const QStringList &modernFonts()
{
    // Comic Sans MS is in the regular list as well, so it shows on both tabs.
    static const QStringList names = {
        QStringLiteral("Comic Sans MS"), QStringLiteral("AnneBoleynSh"), QStringLiteral("AndyMacrthursh"),
        QStringLiteral("Army"), QStringLiteral("BlackChancery"), QStringLiteral("Bookman Old Style"),
        QStringLiteral("Caligula Medium"), QStringLiteral("CasperOpenFace"), QStringLiteral("Centuary Gothic"),
        QStringLiteral("Cindybob Normal"), QStringLiteral("Colonna"), QStringLiteral("Frankenstein"),
        QStringLiteral("Garamond Antiqua"), QStringLiteral("Iglesia Light"), QStringLiteral("Juniper"),
        QStringLiteral("Koala"), QStringLiteral("Lucida Blacketter"), QStringLiteral("Linus"),
        QStringLiteral("Marigold"), QStringLiteral("Paradise"), QStringLiteral("Busorama MD BT"),
        QStringLiteral("Umbrella"),
    };
    return names;
}

const QStringList &specialFonts()
{
    static const QStringList names = {
        QStringLiteral("AceBinghanSH"), QStringLiteral("Algerian"), QStringLiteral("Alfonsocohitehead SH"),
        QStringLiteral("AntonioMountbattenSH"), QStringLiteral("Arabia"), QStringLiteral("Banff"),
        QStringLiteral("Bellevue"), QStringLiteral("Berthold Script"), QStringLiteral("BrushScript"),
        QStringLiteral("CarrieCattSH"), QStringLiteral("ChuckWarrenChiselSH"), QStringLiteral("Dauphin"),
        QStringLiteral("Eglantime"), QStringLiteral("Freeport"), QStringLiteral("Harpoon"),
        QStringLiteral("HollyMolly Normal"), QStringLiteral("Kaufmann"), QStringLiteral("Lucida Hand Writing"),
        QStringLiteral("Lincoln"), QStringLiteral("President"), QStringLiteral("Slogan"),
    };
    return names;
}

// What "Others" leaves out: the names of the other three tabs, except that four of
// them are listed shortened or misspelt, so those four fonts show on "Others" too.
const QSet<QString> &otherFontsExcluded()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        // The set merges names that occur in more than one list.
        for (const QStringList *list : {&regularFonts(), &modernFonts(), &specialFonts()})
            for (const QString &n : *list)
                set.insert(n);
        const QList<QPair<QString, QString>> replaced = {
            {QStringLiteral("Aardvark Bold"), QStringLiteral("Aardvark")},
            {QStringLiteral("Britannic Bold"), QStringLiteral("Britannic")},
            {QStringLiteral("Erie Black"), QStringLiteral("Erie Blach")},
            {QStringLiteral("Caligula Medium"), QStringLiteral("Caligula")},
        };
        // This has to follow the merge, or there would be nothing to remove yet. Afterwards
        // "Aardvark Bold" passes as one of the others, while a font named just "Aardvark" does
        // not.
        for (const auto &[listed, excluded] : replaced) {
            set.remove(listed);
            set.insert(excluded);
        }
        return set;
    }();
    return names;
}

const QStringList &namesOf(FontGroup group)
{
    // Others has no list of its own, so it gets this empty one; being static, it can be returned
    // by reference.
    static const QStringList none;
    switch (group) {
    case FontGroup::Regular: return regularFonts();
    case FontGroup::Modern: return modernFonts();
    case FontGroup::Special: return specialFonts();
    case FontGroup::Others: break;
    }
    return none;
}

// The faces made to the measures of a named font, which the system's font
// configuration puts in its place.
QStringList sameMeasures(const QString &name)
{
    static const QHash<QString, QStringList> faces = {
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman")}},
        {QStringLiteral("Times"),
         {QStringLiteral("Nimbus Roman"), QStringLiteral("TeX Gyre Termes"), QStringLiteral("Liberation Serif")}},
    };
    return faces.value(name);
}

}  // namespace

QStringList screenFonts(const QStringList &families)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : families) {
        QString name = family;
        const qsizetype bracket = name.lastIndexOf(QLatin1String(" ["));
        // "C059 [urw]" has its bracket at 4 and becomes "C059". Requiring a position above 0 keeps
        // a name from being cut down to nothing.
        if (bracket > 0 && name.endsWith(QLatin1Char(']')))
            name.truncate(bracket);
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

bool fontInGroup(FontGroup group, const QString &name)
{
    // Each tab is tested by itself, so a name may belong to several.
    switch (group) {
    case FontGroup::Regular: return regularFonts().contains(name);
    case FontGroup::Modern: return modernFonts().contains(name);
    case FontGroup::Special: return specialFonts().contains(name);
    case FontGroup::Others: return !otherFontsExcluded().contains(name);
    }
    return false;
}

QStringList fontsOfGroup(FontGroup group, const QStringList &installed, const ShownFamily &shownAs)
{
    QStringList standing;
    if (shownAs)
        for (const QString &name : namesOf(group))
            if (!installed.contains(name) && !sameMeasures(name).isEmpty())
                standing << name;
    QStringList out;
    for (const QString &face : installed) {
        if (fontInGroup(group, face))
            out << face;
        // Both tests must hold: the face has the right measures, and the system really shows it
        // for that name. With Arial missing and Liberation Sans shown for it, "Arial" is added
        // where Liberation Sans stands. One face can bring in two names, such as Times New Roman
        // and Times.
        for (const QString &name : std::as_const(standing))
            if (sameMeasures(name).contains(face) && shownAs(name) == face)
                out << name;
    }
    return out;
}

QStringList listedFonts(FontGroup group)
{
    return fontsOfGroup(group, screenFonts(QFontDatabase::families()), [](const QString &name) {
        // QFontInfo reports the family actually used, not the one asked for. It goes through
        // screenFonts so that it loses its foundry too and can equal an installed name.
        return screenFonts({QFontInfo(QFont(name)).family()}).value(0);
    });
}

bool writesItsName(const QList<QFontDatabase::WritingSystem> &systems)
{
    // A symbol face may report Latin as well, so Latin alone is not enough.
    return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

QStringList fontSizeTexts()
{
    QStringList texts;
    for (int size = 8; size <= 72; size += 2)
        texts << QString::number(size);
    return texts;
}

SizeStep stepSize(const QString &text, int step)
{
    const std::optional<double> typed = text::typedNumber(text);
    // Text such as an infinity may parse as a number but cannot be stepped, so it is returned
    // untouched and without a size.
    if (!typed || !std::isfinite(*typed))
        return {text, std::nullopt};
    const double value = *typed;
    double next = value;
    // Only the sign of step counts; the amount is 2. Going up, 70 becomes 72 and 71 stays; going
    // down, 10 becomes 8 and 9 stays.
    if (step > 0 && !(value > 70))
        next = value + 2;
    else if (step < 0 && value >= 10)
        next = value - 2;
    // An unchanged value keeps the text as typed instead of being formatted anew.
    const QString nextText = next == value ? text : text::formatGeneral(next);
    // The text may move while the size is withheld: 300 stepped down shows 298 but gives no size.
    if (next <= 0 || next > 255)
        return {nextText, std::nullopt};
    return {nextText, next};
}

int roundHalfEven(double value)
{
    // floor rounds downward for negatives too, so the fraction lies from 0 up to 1. The result
    // must fit an int.
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5)
        return int(whole) + 1;
    if (fraction < 0.5)
        return int(whole);
    // 10.5 gives 10 and 11.5 gives 12; -2.5 has the odd floor -3 and so gives -2.
    return std::fmod(whole, 2.0) == 0.0 ? int(whole) : int(whole) + 1;
}

}  // namespace components::mirrin::control
