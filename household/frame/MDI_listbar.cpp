// The household frame's list bar: the family list bar with the household's rows. The
// picture group hands over to the photo program, the household group opens nothing
// (its windows are not part of these programs), and a few keys are written otherwise.
#include "MDI.h"

#include "common/frame/FamilyListBar.h"

namespace household {

namespace {

using Item = FamilyFrame::ListBarItem;

// Group 6, "Picture": a tested start of the photo program with its window keys.
const QHash<QString, QString> &pictureKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("or"), QStringLiteral("frmslidemas")}, {QStringLiteral("vw"), QStringLiteral("frmsndata")},
        {QStringLiteral("dv"), QStringLiteral("frmsndirectory")}, {QStringLiteral("al"), QStringLiteral("frmalbum")},
        {QStringLiteral("pr"), QStringLiteral("frmtransition")}, {QStringLiteral("pwp"), QStringLiteral("formhtml")},
        {QStringLiteral("ed"), QStringLiteral("formallfunc")}, {QStringLiteral("scr"), QStringLiteral("formhtmlscr")},
    };
    return keys;
}

// Keys this frame writes differently: the pocket-money keys in lower case, the films.
const QHash<QString, QString> &otherKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("a"), QStringLiteral("frmacctpass")},
        {QStringLiteral("s"), QStringLiteral("formsharetrans")},
        {QStringLiteral("intcal"), QStringLiteral("frmical")},
        {QStringLiteral("vm"), QStringLiteral("videos1")},
    };
    return keys;
}

}  // namespace

QList<FamilyFrame::ListBarGroup> MDI::listBarGroups()
{
    QList<ListBarGroup> groups = familylistbar::groups();
    for (int g = 0; g < groups.size(); ++g) {
        ListBarGroup &group = groups[g];
        for (Item &item : group.items) {
            if (g == 5) {
                item = familylistbar::handOverItem(item.caption, item.key, familylistbar::photos,
                                                   pictureKeys().value(item.key), true, item.icon);
            } else if (g == 7) {
                item.action = Item::Action::Nothing;
            } else if (otherKeys().contains(item.key)) {
                item.windowKey = otherKeys().value(item.key);
            }
        }
    }
    groups[5].caption = QStringLiteral("Picture");
    return groups;
}

}  // namespace household
