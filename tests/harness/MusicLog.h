#pragma once
// What the music slots were told while it lives: a harness loads no music,
// so its slots hold nothing and a boss that stops or starts a track leaves
// no trace. A MusicLog puts a noting track in every slot (the slots' earlier
// tracks come back when it goes) and keeps each play, stop and volume with
// the harness frame it came on. The log owns its tracks: nothing may
// release the music slots (zet::ReleaseMusicSlots) while it lives.
//
//   harness::MusicLog music(game);
//   game.Step(10);
//   EXPECT_EQ(music.On(7), (std::vector<std::string>{"slot 0 stop", "slot 1 play"}));
//   EXPECT_EQ(music.FrameOf("slot 2 stop"), 7);
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "tests/harness/GameHarness.h"

namespace harness {

struct MusicRecord {
  int64_t frame;      // the harness frame the call came in
  std::string event;  // "slot 2 stop", "slot 1 play", "slot 0 volume 0.50"
};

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
    void SetVolume(double factor) override {
      std::ostringstream text;
      text.precision(2);
      text << std::fixed << "volume " << factor;
      Note(text.str());
    }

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
