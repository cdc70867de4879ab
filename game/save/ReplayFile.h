#pragma once
// Replay files: one game kept for playback, a fixed header that describes it
// and carries the key assignments in force when it was recorded, then the
// input word of every recorded frame. The tutorial demonstrations beside the
// program are recordings of the same layout.
//
// File layout, little-endian, no padding (the header is 784 bytes = 196 words):
//   off  size  field
//     0     4  int32 score (the score at the first continue when one was used)
//     4    16  date "YYYY/MM/DD", NUL-terminated; zeros after the terminator
//    20    20  name as entered, "%16s" (right-aligned, blank-padded),
//              NUL-terminated; zeros after the terminator
//    40     4  int32 area reached: 1-5, or 6 after the ending (0 reads as a
//              whole game too)
//    44     4  int32 difficulty: 0 EASY, 1 NORMAL, 2 HARD
//    48     4  int32 type: 0 ORIGINAL, 1 APPENDIX
//    52     4  int32 return shot: 1 on, 0 off (any other value reads as on)
//    56    24  int32[6] key assignments in this order: BLADE_MOTION_STOP (0-1),
//              FIGHTER, ARMER, SP_ATK (buttons 0-8), SP_SYNC (0-1), PAUSE (0-8)
//    80   704  int32[176] reserved, written as 0, never read
//   784   4 n  int32 input words, one per recorded frame, to the end of the
//              file (no count is stored; a trailing part-word is dropped)
//
// A file whose header is short or holds a value outside these ranges is
// refused as a whole: nothing of it reaches the log or the key mapping.
#include <cstddef>
#include <cstdint>
#include <vector>

class CReplayInputLog;

inline constexpr size_t kReplayHeaderSize = 784;
inline constexpr int kReplayKeyCount = 6;

// The header as the file holds it.
struct ReplayHeader {
  int32_t score = 0;
  char date[16] = {};
  char name[20] = {};
  int32_t areaReached = 0;
  int32_t difficulty = 0;
  int32_t type = 0;
  int32_t returnShot = 0;
  int32_t keys[kReplayKeyCount] = {};  // in file order, see above

  bool operator==(const ReplayHeader&) const = default;
};

enum class ReplayRead {
  kMissing,  // no such file, or no folder to look in
  kRefused,  // there, but it cannot be read, is shorter than its header or holds a value out of range
  kRead,
};

// The whole file: the header (texts cut at their terminator, zeros behind
// it) and the words.
std::vector<uint8_t> EncodeReplayFile(const ReplayHeader& header, const int32_t* words, size_t count);

// The header from the first bytes of a file; false, with `header` as it was,
// when there are fewer than 784 bytes or a value is out of range. Texts come
// back terminated within their field.
bool DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader& header);

// Saves the game in the log as `fileName` ("\replay%02d.dat") in the user's
// replay folder, with the key assignments in force. The file is replaced
// whole or not at all; false, and a log line, when nothing was written.
bool WriteReplayFile(const char* fileName, const char* name, const CReplayInputLog& log, int32_t score,
                     const char* date, int32_t areaReached, int32_t difficulty, int32_t type, uint8_t returnShot);

// Reads `fileName` from the user's replay folder, or from beside the program
// ("\replay\tutorial\section%1d.dat"), into the log. The log is emptied
// first, so only a file read in full leaves words in it; its header fields
// change only when the file is read. Unless `headerOnly`, the recorded key
// assignments go into the in-memory KEY_MAPPING (the settings file is not
// written) and the words fill the log.
ReplayRead ReadReplayFile(const char* fileName, CReplayInputLog& log, bool headerOnly, bool besideProgram);
