#pragma once
// What a window test saw when it failed, kept in the build folder where it
// outlives the test's temporary folders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// build/test-screenshots/<Suite>.<Test>[-step].ppm for the running test.
std::filesystem::path FailureScreenshot(const std::string& step = "");

// Writes 0xRRGGBB pixels as a binary PPM (the folder is made if need be).
void SavePpm(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, int width, int height);

}  // namespace testing_support
