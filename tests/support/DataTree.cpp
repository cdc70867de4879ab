#include "support/DataTree.h"

namespace testing_support {

std::string GeneratedDataTree() { return KORVANTH_DATA_TREE "/"; }

}  // namespace testing_support
