#pragma once

#include <QString>

// The records program's windows by name ("Bank1", "fomPdSetup"): one instance per
// name; a modal window runs until it is closed. A name the program lacks shows nothing.
namespace records {

void showWindow(const QString &name, bool modal);

}  // namespace records
