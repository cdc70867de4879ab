// The enemy map file beside the program, read over a grid that already holds
// something: a file of any size fills exactly the cells it reaches.
// fuzz-max-len: 132000
#include <algorithm>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "game/scenes/EnemyMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    const std::filesystem::path folder = std::filesystem::path(fuzz_support::ScratchFolder()) / "map";
    std::filesystem::create_directories(folder);
    return (folder / "enemy01.dat").string();
  }();
  fuzz_support::WriteInput(path, data, size);
  fuzz_support::ForgetLog();

  int16_t* cells = &gEnemyMap[0][0];
  constexpr size_t kCells = static_cast<size_t>(kEnemyMapRows) * kEnemyMapColumns;
  auto before = [](size_t i) { return static_cast<int16_t>(i * 7919u); };
  for (size_t i = 0; i < kCells; ++i) cells[i] = before(i);

  FUZZ_CHECK(LoadEnemyMap("map\\enemy01.dat") == 1);
  const size_t bytes = size < 4 ? 0 : std::min(size - 4, kCells * 2);
  for (size_t i = 0; i < kCells; ++i) {
    uint16_t expected = static_cast<uint16_t>(before(i));
    if (2 * i < bytes) expected = static_cast<uint16_t>((expected & 0xFF00) | data[4 + 2 * i]);
    if (2 * i + 1 < bytes) expected = static_cast<uint16_t>((expected & 0x00FF) | data[5 + 2 * i] << 8);
    FUZZ_CHECK(static_cast<uint16_t>(cells[i]) == expected);
  }
  return 0;
}
