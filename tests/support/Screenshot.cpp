/*
 * Builds a picture path named after the running test and writes pixels to such a path; naming
 * touches no disk, the folder is made on saving.
 */
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramProcess.h"

namespace testing_support {

namespace fs = std::filesystem;

fs::path FailureScreenshot(const std::string& step) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
  if (!step.empty()) name += "-" + step;
  return BuiltProgramFolder().parent_path() / "test-screenshots" / (name + ".ppm");
}

void SavePpm(const fs::path& path, const std::vector<uint32_t>& pixels, int width, int height) {
  // With an error code, a folder that cannot be made does not throw into the failing test.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (uint32_t p : pixels) {
    // Each cast keeps the low 8 bits: 0xFF102030 gives 10 20 30, and the top byte is dropped.
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

}  // namespace testing_support
