#pragma once

#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The font picker's groups of fonts and the rules of its size box.
namespace components::mirrin::control {

// The tabs, numbered as the tab strip numbers them.
enum class FontGroup { Regular = 1, Modern = 2, Special = 3, Others = 4 };

// The installed fonts by name, from the families the font database reports: a family
// that several foundries provide ("C059 [urw]", "C059 [UKWN]") is one font, named
// without its foundry, in the place of its first report.
QStringList screenFonts(const QStringList &families);

// Whether a font shows on a tab; names are compared whole, exactly and with case.
bool fontInGroup(FontGroup group, const QString &name);
// The family the system shows for a font name: the name's own where it is installed,
// else the one it puts in its place.
using ShownFamily = std::function<QString(const QString &name)>;

// The fonts that a tab lists, in the order in which they are installed: its installed
// names, and each of its names that the system shows in a face made to the same
// measures (Liberation Sans for "Arial"), in that face's place, so that the documents
// that name it keep their lines.
QStringList fontsOfGroup(FontGroup group, const QStringList &installed, const ShownFamily &shownAs = {});
// The same on this system, from its font database.
QStringList listedFonts(FontGroup group);

// Whether a face with these writing systems writes its own name legibly: one that
// draws symbols in the places of letters, or that has no Latin letters, does not.
bool writesItsName(const QList<QFontDatabase::WritingSystem> &systems);

// The size list: "8" to "72" in steps of 2.
QStringList fontSizeTexts();

// What "A+" (step +2) or "A--" (step -2) makes of the size box's text, typed in the
// region's form or with a period: the new text, as the region writes numbers, and the
// size the sample takes from it. A text that is not a number changes nothing;
// a size that no font can take (zero or less, or above 255 points) leaves the sample's
// size as it was.
struct SizeStep {
    QString text;
    std::optional<double> size;
};
SizeStep stepSize(const QString &text, int step);

// A size read as a whole number of points, halves to the even neighbour.
int roundHalfEven(double value);

}  // namespace components::mirrin::control
