#pragma once

#include <QString>
#include <QStringList>

// The Larrow program's rules that need no window.
namespace photos {

// The picture named on the command line: the arguments joined by single blanks (a path
// with blanks that arrives split), without one pair of quotes around the whole. Empty
// when there is no argument.
QString commandLinePicture(const QStringList &arguments);

}  // namespace photos
