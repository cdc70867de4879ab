#pragma once
// The difficulty a combat table's row plays, as its trace names it:
// "difficulty 0 (easy)", never a bare 0.
#include <cstdint>
#include <string>

namespace combat_test {

inline std::string DifficultyName(int32_t difficulty) {
  const char* name = difficulty == 0 ? "easy" : difficulty == 1 ? "normal" : difficulty == 2 ? "hard" : "?";
  return "difficulty " + std::to_string(difficulty) + " (" + name + ")";
}

}  // namespace combat_test
