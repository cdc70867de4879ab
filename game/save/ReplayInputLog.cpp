#include "game/save/ReplayInputLog.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/files/Log.h"

CReplayInputLog gReplayLog;

namespace {

bool gFailNextGrowth = false;

// An hour of play is about 216000 words; doubling keeps that to a handful
// of reallocations instead of one per frame.
constexpr size_t kFirstCapacity = 4096;

}  // namespace

bool CReplayInputLog::Append(int32_t word) {
  if (recordingStopped_) return false;
  if (words_.size() == words_.capacity()) {
    const size_t max = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    try {
      if (gFailNextGrowth) {
        gFailNextGrowth = false;
        throw std::bad_alloc();
      }
      if (words_.size() >= max) throw std::bad_alloc();  // the count is an int32
      words_.reserve(words_.empty() ? kFirstCapacity : std::min(words_.capacity() * 2, max));
    } catch (const std::bad_alloc&) {
      recordingStopped_ = true;
      zet::WriteLogF("Replay Record\tOut of memory;\tRecording stops after %d frames", Count());
      return false;
    }
  }
  words_.push_back(word);
  return true;
}

int32_t CReplayInputLog::WordAt(int32_t index) const {
  if (index < 0 || index >= Count()) return 0;
  return words_[static_cast<size_t>(index)];
}

int32_t CReplayInputLog::TakePlaybackWord() {
  if (playbackPosition < 0 || playbackPosition >= Count()) return 0;
  return words_[static_cast<size_t>(playbackPosition++)];
}

void CReplayInputLog::Reset() {
  std::vector<int32_t>().swap(words_);  // give the memory back, as a fresh log would
  recordingStopped_ = false;
  playbackPosition = 0;
  playback = 0;
  plainCamera = 0;
}

void FailNextReplayGrowthForTest() { gFailNextGrowth = true; }
