#pragma once
// The data tree the build generated beside the program. Tests that check the
// stand-in assets read it instead of generating the whole set again.
#include <string>

namespace testing_support {

// Native folder with a trailing '/'.
std::string GeneratedDataTree();

}  // namespace testing_support
