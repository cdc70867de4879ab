#pragma once
// Replay files, and the stand-in tutorial recordings "replay\tutorial\section1.dat"
// to "section3.dat" beside the program.
//
// File layout (little-endian, no padding; the header is 784 bytes = 196 words):
//   offset   0  int32      score
//   offset   4  char[16]   date, "%04d/%02d/%02d", NUL-terminated
//   offset  20  char[20]   name, "%16s" (right-aligned, blank-padded), NUL-terminated
//   offset  40  int32      area reached (1-5, 6 after the ending)
//   offset  44  int32      difficulty (0 EASY, 1 NORMAL, 2 HARD)
//   offset  48  int32      type (0 ORIGINAL, 1 APPENDIX)
//   offset  52  int32      return shot (1 on, 0 off)
//   offset  56  int32 x 6  key assignments: BLADE_MOTION_STOP, FIGHTER, ARMER,
//                          SP_ATK, SP_SYNC, PAUSE (button numbers 0-8, or flags)
//   offset  80  int32 x 176 reserved, 0
//   offset 784  int32 each  one input word per recorded frame, to the end of the
//                          file (no count is stored): right, left, down, up in
//                          bits 0-3, buttons 0-8 in bits 4-12
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr size_t kReplayHeaderSize = 784;

struct ReplayHeader {
  int32_t score = 0;
  std::array<char, 16> date{};
  std::array<char, 20> name{};
  int32_t areaReached = 1;
  int32_t difficulty = 1;
  int32_t type = 0;
  int32_t returnShot = 0;
  // File order: BLADE_MOTION_STOP, FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE.
  std::array<int32_t, 6> keys{1, 0, 1, 2, 0, 7};
};

std::vector<uint8_t> EncodeReplayFile(const ReplayHeader& header, const std::vector<int32_t>& words);

// Frames a tutorial section's recording covers: the section's controller
// runs until its fade ends and hands over to the title (5820, 2940 and 5100
// frames for sections 1-3), plus a second of slack.
int TutorialRecordingFrames(int section);

// A plausible demonstration for section 1-3 with the default key
// assignments (FIGHTER button 0, ARMER 1, SP_ATK 2): the ship weaves over the
// field; section 1 shoots, section 2 also takes the armoured form, section 3
// also fires the special attack. The same words on every run.
std::vector<int32_t> TutorialInput(int section);

// Writes the three recordings below root; false when one failed.
bool WriteTutorialRecordings(const std::string& root);

}  // namespace assetgen
