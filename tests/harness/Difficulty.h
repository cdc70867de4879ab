#pragma once
// The difficulty a table's row plays, as a trace names it:
// "difficulty 0 (easy)", never a bare 0.
#include <cstdint>
#include <string>

namespace harness {

inline std::string DifficultyName(int32_t difficulty) {
  const char* name = difficulty == 0   ? "easy"
                     : difficulty == 1 ? "normal"
                     : difficulty == 2 ? "hard"
                                       : "none of the three";
  return "difficulty " + std::to_string(difficulty) + " (" + name + ")";
}

}  // namespace harness
