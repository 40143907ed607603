#pragma once

#include <QString>

// Starting another program of the family from a frame, a list or a notice.
namespace familyframe::programs {

// Starts the program file (a path, or a name that the shell finds) without arguments.
// A start that fails says so: "<program> could not be started.", and false is given,
// so that the caller goes on rather than ending this program.
bool startOrSay(const QString &program);

}  // namespace familyframe::programs
