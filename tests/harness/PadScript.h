#pragma once
// A scripted pad word per frame: a list of changes, each word held from its
// frame until the next change. Frame 1 is the first frame a harness runs;
// before the first change the pad is 0.
//
// As text, one change a line, '#' starts a comment:
//
//   # frame  pad word
//   1        UP
//   60       UP+B0        # button 0 held as well
//   90       0x0
//
// A word is a number (decimal or 0x hex) or names joined by '+': RIGHT,
// LEFT, DOWN, UP and B0 to B8 for the buttons (PadBits.h).
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

class PadScript {
 public:
  struct Change {
    int64_t frame;
    int32_t padBits;
    bool operator==(const Change&) const = default;
  };

  PadScript() = default;
  // One word held from frame 1 on.
  static PadScript Hold(int32_t padBits);
  // Throws std::invalid_argument naming the line that cannot be read.
  static PadScript Parse(const std::string& text);
  // Throws std::runtime_error when the file cannot be read.
  static PadScript Load(const std::string& path);

  // From this frame on (a later change at the same frame replaces it).
  PadScript& At(int64_t frame, int32_t padBits);
  int32_t WordAt(int64_t frame) const;
  const std::vector<Change>& Changes() const { return changes_; }

 private:
  std::vector<Change> changes_;  // by frame
};

}  // namespace harness
