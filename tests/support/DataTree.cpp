#include "support/DataTree.h"

#include <filesystem>

#include "support/TempDir.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string GeneratedDataTree() { return KORVANTH_DATA_TREE "/"; }

void LinkGeneratedDataTree(const std::string& program, const std::string& leaveOut) {
  const fs::path tree = GeneratedDataTree();
  const fs::path missing = leaveOut.empty() ? fs::path() : tree / leaveOut;
  for (const char* folder : {"texture", "mesh", "map", "system"}) {
    for (const auto& entry : fs::recursive_directory_iterator(tree / folder)) {
      if (!entry.is_regular_file() || entry.path() == missing) continue;
      const fs::path target = fs::path(program) / fs::relative(entry.path(), tree);
      fs::create_directories(target.parent_path());
      fs::create_symlink(entry.path(), target);
    }
  }
}

void CopyGeneratedFile(const std::string& program, const std::string& name) {
  const std::filesystem::path to = program + name;
  std::filesystem::create_directories(to.parent_path());
  WriteBytes(to.string(), ReadBytes(GeneratedDataTree() + name));
}

}  // namespace testing_support
