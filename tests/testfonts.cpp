// Set before main, so that the first font a test (or a program it starts) reads comes
// from the fonts ./olvane installs and never from others the machine happens to have.
#include <cstdlib>

namespace {

const bool fontsPinned = setenv("FONTCONFIG_FILE", OLVANE_TEST_FONTS_CONF, 1) == 0;

}  // namespace
