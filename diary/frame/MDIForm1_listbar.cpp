// The diary frame's rows of the family list bar: keys of its own for the family's
// programs, the diary group that opens nothing but this program's weekly timetable, and
// the household program's file spelt in lower case.
#include "MDIForm1.h"

#include "common/frame/FamilyListBar.h"

namespace diary {

QList<familyframe::FamilyFrame::ListBarGroup> MDIForm1::listBarGroups()
{
    using familyframe::listbar::Group;
    const QString kestrow = QStringLiteral("\\Olvane Kestrow.exe");
    return familyframe::listbar::groups({
        {
            {.group = Group::Diary, .nothing = true},
            {.group = Group::Picture, .caption = "Picture "},
            {.group = Group::Kestrow, .programFile = kestrow},
        },
        {
            {.item = "pm", .key = "sw"},
            {.item = "mpr", .key = "zd"},
            {.item = "hm", .key = "kw", .programFile = kestrow},
            {.item = "Link", .key = "teth"},
            {.item = "wt", .window = "frmtble"},
            {.item = "vm", .windowKey = "frmvideos"},
            {.item = "hma", .key = "kwa"},
            {.item = "hmpp", .key = "kwpp"},
            {.item = "hmbr", .key = "kwbr"},
        },
    });
}

}  // namespace diary
