#pragma once
// A made-up channel list for the demo, the box stand-in and the tests: a
// new-format list with five satellites, cable and terrestrial transponders,
// TV and radio channels with free slots between them, names with non-ASCII
// letters and a favourites block of nine lists. Always the same bytes.

#include "core/model/list_file.h"

namespace cf {

ListFileContents makeSampleList();

} // namespace cf
