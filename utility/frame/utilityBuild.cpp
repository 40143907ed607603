/*
 * Holds the process-wide build setting, which is Kelvey until setBuild changes it.
 */
#include "utilityBuild.h"

namespace utility {

namespace {
Build g_build = Build::Kelvey;
}

void setBuild(Build build)
{
    g_build = build;
}

Build build()
{
    return g_build;
}

}  // namespace utility
