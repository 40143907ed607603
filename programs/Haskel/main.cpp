// Haskel: the address book, in view mode, handing contacts to the contact viewer.
#include "contactview/haskelContacts.h"
#include "programs/ProgramMain.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, {"Haskel", "Haskel Olvane Contacts"},
                      [] { return new contacts::FrmContacts(contactview::haskelBuild()); });
}
