#pragma once
// Stand-in music: every track of the game's music table as a ".sec"
// container (scrambled, not compressed: the streaming reader refuses
// compression) around stereo 16-bit Ogg Vorbis at 44100 Hz.
//
// Each track is a small procedural piece (drums, a bass line, an arpeggio and
// a lead) whose tempo is chosen so that its loop start and loop end both fall
// on bar lines: the stretch between them is a whole number of bars, and the
// bar before the loop end is a drum fill that leads back into the crash at
// the loop start, so the jump is audible and lands on the beat.
//
// Encoding is the slow part, so tracks are encoded in parallel and cached: a
// side file below root/".assetgen-cache" records what each container was made
// from, and a track whose recorded source and container both still match is
// left alone.
#include <cstdint>
#include <string>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/SoundWriter.h"

namespace assetgen {

inline constexpr int kMusicRate = 44100;

// How one track is laid out in time. Bar b starts at frame firstBar + b x
// barFrames; bars 0 .. introBars-1 are the intro, then loopBars bars run from
// the loop start to the loop end. Anything before firstBar is a count-in.
struct MusicPlan {
  std::string file;
  bool loop = false;
  int64_t loopStart = 0;
  int64_t loopEnd = 0;
  int64_t frames = 0;  // length of the track
  double barFrames = 0.0;
  double firstBar = 0.0;
  int introBars = 0;
  int loopBars = 0;  // for a track without loop: the bars of its body
  int style = 0;     // index into the generator's set of area styles

  double Bpm() const { return 4.0 * 60.0 * kMusicRate / barFrames; }
  // Frame where bar b starts (b may run past the loop end).
  double BarStart(int b) const { return firstBar + b * barFrames; }
};

MusicPlan PlanMusic(const MusicAsset& track);
Pcm RenderMusic(const MusicPlan& plan);
// Rendered, encoded and wrapped: the container's bytes.
std::vector<uint8_t> MakeMusicContainer(const Pcm& pcm);

struct MusicWriteReport {
  int encoded = 0;  // tracks (re)encoded
  int cached = 0;   // tracks left as they were
};

// Writes every track of the music table below root; false when one failed.
bool WriteMusic(const std::string& root, MusicWriteReport* report = nullptr);

}  // namespace assetgen
