#pragma once

#include "common/contacts/FrmContacts.h"

// The address book program's build of the address book: it never leaves view mode and
// hands the shown contact to the Vivaz component's contact viewer.
namespace contactview {

contacts::ContactsBuild haskelBuild();

// Shows a contact's card in the Vivaz contact viewer, a new viewer for each use, on the
// user database; the viewer opens blank for 0. Without the component nothing shows.
void showContactCard(qint64 id);

}  // namespace contactview
