// The household frame's rows of the family list bar: the household group opens nothing,
// its windows not being part of these programs.
#include "MDI.h"

#include "common/frame/FamilyListBar.h"

namespace household {

QList<familyframe::FamilyFrame::ListBarGroup> MDI::listBarGroups()
{
    return familyframe::listbar::groups({{{.group = familyframe::listbar::Group::Kestrow, .nothing = true}}, {}});
}

}  // namespace household
