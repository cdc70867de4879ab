#pragma once
// The input words of the current game, one per frame: the player appends the
// frame's pad bits while a game is recorded and takes them back during
// playback; the front end saves the log to a replay file and reads replay and
// tutorial files into it.
#include <cstdint>
#include <vector>

class CReplayInputLog {
 public:
  // Appends one word. When memory runs out, recording stops for the rest of
  // the game (a log line says so) and the words so far stay a valid replay;
  // false from then on until Reset.
  bool Append(int32_t word);

  // The word at an index; 0 outside the log.
  int32_t WordAt(int32_t index) const;

  // Playback: the word at the playback position, which then advances; 0 (no
  // input) once every word has been played.
  int32_t TakePlaybackWord();

  // Empties the log for a new recording or a file to be read: no words,
  // playback position 0, playback and plain-camera flags 0. The header fields
  // stay until the next replay file is read.
  void Reset();

  int32_t Count() const { return static_cast<int32_t>(words_.size()); }
  const int32_t* Words() const { return words_.data(); }

  int32_t playbackPosition = 0;  // index of the next word to play back
  uint8_t playback = 0;          // 1 while the game plays the log back
  // 1: during playback the play camera keeps its presets and no demonstration
  // cameras start (tutorial sections; toggled on the replay caption).
  uint8_t plainCamera = 0;

  // Header of the replay file that was read last.
  int32_t score = 0;
  char date[16] = {};
  char name[20] = {};
  int32_t areaReached = 0;
  int32_t difficulty = 0;
  int32_t type = 0;
  uint8_t returnShot = 0;

 private:
  std::vector<int32_t> words_;
  bool recordingStopped_ = false;
};

extern CReplayInputLog gReplayLog;

// Tests: the next growth of any log's buffer fails as if memory ran out.
void FailNextReplayGrowthForTest();
