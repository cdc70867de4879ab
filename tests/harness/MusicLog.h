#pragma once
// What the music slots were told while it lives: a harness loads no music,
// so its slots hold nothing and a boss that stops or starts a track leaves
// no trace. A MusicLog puts a noting track in every slot (the slots' earlier
// tracks come back when it goes) and keeps each play, stop and volume with
// the harness frame it came on. The log owns its tracks: nothing may
// release the music slots (zet::ReleaseMusicSlots) while it lives. A
// volume reads to two decimals where that is exact to a millionth, else
// to every digit that tells it apart (LevelFigure).
//
//   harness::MusicLog music(game);
//   game.Step(10);
//   EXPECT_EQ(music.On(7), (std::vector<std::string>{"slot 0 stop", "slot 1 play"}));
//   EXPECT_EQ(music.FrameOf("slot 2 stop"), 7);
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "tests/harness/GameHarness.h"

namespace harness {

struct MusicRecord {
  int64_t frame;      // the harness frame the call came in
  std::string event;  // "slot 2 stop", "slot 1 play", "slot 0 volume 0.50", "slot 0 volume 0.004"
};

// A level as the logs print it: to `decimals` places where it is within a
// millionth of that figure (a fade stepped in floats drifts by less, and
// no ear tells a millionth), else with the digits that tell it apart as a
// float: a fade that stops at 0.004 reads "0.004", never "0.00".
inline std::string LevelFigure(double level, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, level);
  if (std::fabs(std::strtod(text, nullptr) - level) <= 1e-6) return text;
  const float wanted = static_cast<float>(level);
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, level);
    if (std::strtof(text, nullptr) == wanted) return text;
  }
  std::snprintf(text, sizeof text, "%.9g", level);
  return text;
}

class MusicLog {
 public:
  explicit MusicLog(const GameHarness& game) : game_(game) {
    for (int slot = 0; slot < zet::kMusicSlots; ++slot) {
      saved_[slot] = zet::gMusic[slot];
      tracks_[slot] = std::make_unique<Track>(*this, slot);
      zet::gMusic[slot] = tracks_[slot].get();
    }
  }
  ~MusicLog() {
    for (int slot = 0; slot < zet::kMusicSlots; ++slot) {
      if (zet::gMusic[slot] == tracks_[slot].get()) zet::gMusic[slot] = saved_[slot];
    }
  }
  MusicLog(const MusicLog&) = delete;
  MusicLog& operator=(const MusicLog&) = delete;

  const std::vector<MusicRecord>& Records() const { return records_; }
  // What came on one frame, in order.
  std::vector<std::string> On(int64_t frame) const {
    std::vector<std::string> events;
    for (const MusicRecord& r : records_)
      if (r.frame == frame) events.push_back(r.event);
    return events;
  }
  // The frame of the first such event, -1 when none came.
  int64_t FrameOf(const std::string& event) const {
    for (const MusicRecord& r : records_)
      if (r.event == event) return r.frame;
    return -1;
  }
  // Every event with its frame, for a failure's message: "120 slot 0 stop; 120 slot 1 play".
  std::string Text() const {
    std::ostringstream out;
    for (const MusicRecord& r : records_) out << (out.tellp() > 0 ? "; " : "") << r.frame << " " << r.event;
    return records_.empty() ? "no music call" : out.str();
  }
  void Clear() { records_.clear(); }

 private:
  class Track final : public zet::CzetMusic {
   public:
    Track(MusicLog& log, int slot) : log_(log), slot_(slot) {}
    void Play() override { Note("play"); }
    void Stop() override { Note("stop"); }
    void Pause() override { Note("pause"); }
    void Resume() override { Note("resume"); }
    void SetVolume(double factor) override { Note("volume " + LevelFigure(factor, 2)); }

   private:
    void Note(const std::string& what) {
      log_.records_.push_back({log_.game_.Frame(), "slot " + std::to_string(slot_) + " " + what});
    }
    MusicLog& log_;
    int slot_;
  };

  const GameHarness& game_;
  std::array<zet::CzetMusic*, zet::kMusicSlots> saved_{};
  std::array<std::unique_ptr<Track>, zet::kMusicSlots> tracks_{};
  std::vector<MusicRecord> records_;
};

}  // namespace harness
