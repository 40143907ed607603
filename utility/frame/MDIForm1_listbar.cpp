// The utility frame's rows of the family list bar: the synchronisation item's key, the
// shopping list's spelling of its program file.
#include "MDIForm1.h"

#include "common/frame/FamilyListBar.h"

namespace utility {

QList<familyframe::FamilyFrame::ListBarGroup> MDIForm1::listBarGroups()
{
    return familyframe::listbar::groups({{},
                                  {
                                      {.item = "Link", .key = "Tether"},
                                      {.item = "sp", .programFile = "\\Olvane Kestrow.exe"},
                                  }});
}

}  // namespace utility
