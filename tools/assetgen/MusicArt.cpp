#include "tools/assetgen/MusicArt.h"

#include <vorbis/codec.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/os/Paths.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/SecWriter.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

using synth::Noise;
using synth::Oscillator;
using synth::Wave;

// Raise whenever the music would come out different (instruments, arrangement,
// container): the cache compares it, not the samples, so that an unchanged
// track costs nothing on a rebuild.
constexpr int kMusicFormatVersion = 2;
// The lowest quality, and nothing above 6 kHz: the whole set stays at a few
// MB, and simple synth parts survive it well enough for stand-ins.
constexpr float kVorbisQuality = -0.1f;
constexpr double kVorbisLowpassKHz = 6.0;

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// One area's sound: tempo, key, two four-chord progressions (the A and B
// halves of a phrase cycle) and the instruments' patterns.
struct Style {
  const char* file;
  double bpm;  // aimed at; the loop points decide the exact tempo
  int key;     // MIDI note of the bass tonic
  std::array<Chord, 4> a;
  std::array<Chord, 4> b;
  std::array<int, 7> scale;
  Wave arpWave;
  Wave leadWave;
  int bassPattern;
  int drumPattern;
  int arpPattern;
  uint32_t seed;
  double seconds;  // length of a track that does not loop
};

// One row per track; kept as a table.
// clang-format off
const Style kStyles[] = {
    {"music\\area01a.sec", 138, 45, {{{0, true}, {8, false}, {3, false}, {10, false}}},
     {{{8, false}, {10, false}, {7, true}, {0, true}}}, kMinor, Wave::Square, Wave::Triangle, 0, 0, 0, 101, 0},
    {"music\\area01b.sec", 156, 40, {{{0, true}, {8, false}, {5, true}, {7, false}}},
     {{{0, true}, {10, false}, {8, false}, {7, false}}}, kHarmonicMinor, Wave::Saw, Wave::Square, 1, 3, 1, 102, 0},
    {"music\\area02a.sec", 128, 38, {{{0, true}, {5, false}, {0, true}, {10, false}}},
     {{{3, false}, {10, false}, {5, false}, {7, true}}}, kDorian, Wave::Pulse25, Wave::Triangle, 2, 1, 2, 103, 0},
    {"music\\area02b.sec", 150, 43, {{{0, true}, {8, false}, {10, false}, {7, false}}},
     {{{5, true}, {0, true}, {8, false}, {7, false}}}, kHarmonicMinor, Wave::Square, Wave::Saw, 1, 0, 1, 104, 0},
    {"music\\area03a.sec", 144, 40, {{{0, true}, {1, false}, {0, true}, {10, false}}},
     {{{8, false}, {10, false}, {0, true}, {0, true}}}, kPhrygian, Wave::Pulse25, Wave::Square, 0, 3, 2, 105, 0},
    {"music\\area03b.sec", 160, 37, {{{0, true}, {8, false}, {10, false}, {7, false}}},
     {{{5, true}, {8, false}, {3, false}, {7, false}}}, kHarmonicMinor, Wave::Saw, Wave::Triangle, 1, 3, 0, 106, 0},
    {"music\\area04a.sec", 118, 36, {{{0, true}, {8, false}, {10, false}, {7, false}}},
     {{{5, true}, {0, true}, {8, false}, {7, false}}}, kMinor, Wave::Triangle, Wave::Square, 2, 2, 2, 107, 0},
    {"music\\area04b.sec", 152, 41, {{{0, true}, {8, false}, {3, false}, {7, false}}},
     {{{5, true}, {1, false}, {3, false}, {7, false}}}, kHarmonicMinor, Wave::Square, Wave::Saw, 0, 0, 1, 108, 0},
    {"music\\area05a.sec", 132, 35, {{{0, true}, {8, false}, {10, false}, {7, false}}},
     {{{3, false}, {10, false}, {5, true}, {7, false}}}, kMinor, Wave::Pulse25, Wave::Triangle, 2, 1, 0, 109, 0},
    {"music\\area05b.sec", 164, 38, {{{0, true}, {8, false}, {10, false}, {7, false}}},
     {{{0, true}, {3, false}, {1, false}, {7, false}}}, kHarmonicMinor, Wave::Saw, Wave::Square, 1, 3, 1, 110, 0},
    {"music\\area05c.sec", 170, 45, {{{0, true}, {1, false}, {0, true}, {7, false}}},
     {{{5, true}, {1, false}, {10, false}, {7, false}}}, kHarmonicMinor, Wave::Square, Wave::Saw, 0, 3, 0, 111, 0},
    {"music\\opening.sec", 112, 36, {{{0, false}, {7, false}, {9, true}, {5, false}}},
     {{{5, false}, {7, false}, {0, false}, {9, true}}}, kMajor, Wave::Pulse25, Wave::Triangle, 0, 0, 1, 112, 52},
    {"music\\ending.sec", 92, 43, {{{0, false}, {7, false}, {9, true}, {5, false}}},
     {{{5, false}, {7, false}, {4, true}, {9, true}}}, kMajor, Wave::Triangle, Wave::Pulse25, 3, 2, 1, 113, 60},
    {"music\\nameentry.sec", 108, 41, {{{0, false}, {9, true}, {5, false}, {7, false}}},
     {{{2, true}, {7, false}, {5, false}, {7, false}}}, kMajor, Wave::Pulse25, Wave::Triangle, 2, 1, 2, 114, 40},
};
// clang-format on
constexpr int kStyleCount = static_cast<int>(std::size(kStyles));

uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

int StyleFor(const std::string& file) {
  for (int i = 0; i < kStyleCount; ++i)
    if (file == kStyles[i].file) return i;
  // A track the table gained later still gets music: an area style by name.
  return static_cast<int>(Fnv1a(file.data(), file.size()) % 11u);
}

// --- Instruments ---------------------------------------------------------------

size_t Frame(double at) { return at <= 0.0 ? 0 : static_cast<size_t>(std::lrint(at)); }

// A pitched note: oscillator, optional low-pass that closes after the attack,
// attack / decay envelope, vibrato after the first moments, short release.
// Notes are cached by voice, pitch and length, so voice names one timbre.
struct Timbre {
  int voice = 0;
  Wave wave = Wave::Square;
  double amp = 0.2;
  double decay = 0.0;        // seconds; 0 holds
  double filterOpen = 0.0;   // Hz at the attack; 0 leaves it unfiltered
  double filterClose = 0.0;  // Hz it settles to
  double vibrato = 0.0;      // semitones
  double pan = 0.0;
};

std::vector<double> RenderNote(size_t frames, int note, const Timbre& timbre) {
  std::vector<double> out(frames);
  Oscillator osc(timbre.wave, kMusicRate);
  synth::LowPass filter(kMusicRate);
  const double f = synth::NoteFrequency(note);
  const double length = static_cast<double>(frames) / kMusicRate;
  const double fall = timbre.decay > 0.0 ? std::exp(-1.0 / (timbre.decay * kMusicRate)) : 1.0;
  double decay = 1.0;
  for (size_t i = 0; i < frames; ++i) {
    const double s = static_cast<double>(i) / kMusicRate;
    double freq = f;
    if (timbre.vibrato > 0.0 && s > 0.15)
      freq *= std::pow(2.0, timbre.vibrato / 12.0 * std::sin(synth::kTwoPi * 5.5 * (s - 0.15)));
    double v = osc.Next(freq);
    if (timbre.filterOpen > 0.0)
      v = filter.Next(v, timbre.filterClose + (timbre.filterOpen - timbre.filterClose) * std::exp(-s / 0.06));
    out[i] = v * decay * std::min(1.0, s / 0.004) * std::clamp((length - s) / 0.012, 0.0, 1.0);
    decay *= fall;
  }
  return out;
}

// Filtered noise with an exponential decay: snare, hats and crash.
std::vector<double> RenderNoiseHit(double seconds, double cutoff, bool highPass, double decay, uint32_t seed) {
  const auto n = static_cast<size_t>(seconds * kMusicRate);
  std::vector<double> out(n);
  Noise noise(seed);
  synth::StateVariable filter(kMusicRate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / kMusicRate;
    filter.Next(noise.Next(), cutoff, 0.8);
    out[i] = (highPass ? filter.high : filter.band) * std::exp(-s / decay) * std::min(1.0, (seconds - s) / 0.005);
  }
  return out;
}

std::vector<double> RenderKick() {
  const auto n = static_cast<size_t>(0.25 * kMusicRate);
  std::vector<double> out(n);
  Oscillator osc(Wave::Sine, kMusicRate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / kMusicRate;
    const double f = 45.0 + 95.0 * std::exp(-s / 0.03);
    out[i] = osc.Next(f) * std::exp(-s / 0.09) * std::min(1.0, (0.25 - s) / 0.01);
  }
  return out;
}

std::vector<double> RenderSnare() {
  std::vector<double> out = RenderNoiseHit(0.2, 1800.0, false, 0.06, 11);
  Oscillator body(Wave::Sine, kMusicRate);
  const auto n = static_cast<size_t>(0.08 * kMusicRate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / kMusicRate;
    out[i] = out[i] * 1.6 + body.Next(190.0) * 0.6 * std::exp(-s / 0.03) * std::min(1.0, (0.08 - s) / 0.005);
  }
  for (size_t i = n; i < out.size(); ++i) out[i] *= 1.6;
  return out;
}

// The players of one track. Every drum is one sampled hit and every note is
// rendered once per voice, pitch and length: a track repeats its material
// hundreds of times. Playing only records an event; the mixdown then sums
// the events block by block, so a whole track never sits in memory as
// floating-point samples.
class Ensemble {
 public:
  Ensemble()
      : kick_(RenderKick()),
        snare_(RenderSnare()),
        // Hats and crash sit below the encoder's 6 kHz lowpass.
        hat_(RenderNoiseHit(0.05, 4500.0, true, 0.015, 23)),
        openHat_(RenderNoiseHit(0.18, 4500.0, true, 0.06, 29)),
        crash_(RenderNoiseHit(1.6, 3500.0, true, 0.45, 37)) {}

  void Kick(double at, double amp) { Play(kick_, at, amp, 0.0); }
  void Snare(double at, double amp) { Play(snare_, at, amp, 0.0); }
  void Hat(double at, double amp, bool open) { Play(open ? openHat_ : hat_, at, amp, 0.15); }
  void Crash(double at, double amp) { Play(crash_, at, amp, 0.0); }

  void Note(double at, double lengthFrames, int note, const Timbre& timbre) {
    const auto frames = static_cast<size_t>(std::max(0.0, lengthFrames));
    const auto key = std::make_tuple(timbre.voice, note, frames);
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, RenderNote(frames, note, timbre)).first;
    Play(it->second, at, timbre.amp, timbre.pan);
  }

  // Stereo 16-bit, the loudest moment at peak of full scale, faded over the
  // first and last 3 ms.
  Pcm Mixdown(size_t frames, double peak) {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
    double loudest = 0.0;
    ForEachBlock(frames, [&](size_t, size_t n, const double* block) {
      for (size_t i = 0; i < 2 * n; ++i) loudest = std::max(loudest, std::fabs(block[i]));
    });
    const double gain = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    const double fade = kMusicRate * 0.003;
    Pcm pcm;
    pcm.channels = 2;
    pcm.rate = kMusicRate;
    pcm.samples.reserve(frames * 2);
    ForEachBlock(frames, [&](size_t begin, size_t n, const double* block) {
      for (size_t i = 0; i < n; ++i) {
        const size_t f = begin + i;
        const double edge = std::min({1.0, static_cast<double>(f) / fade, static_cast<double>(frames - 1 - f) / fade});
        for (int c = 0; c < 2; ++c) {
          const double v = std::clamp(block[2 * i + static_cast<size_t>(c)] * gain * edge, -32767.0, 32767.0);
          pcm.samples.push_back(static_cast<int16_t>(std::lrint(v)));
        }
      }
    });
    return pcm;
  }

 private:
  struct Event {
    size_t start;
    const std::vector<double>* sound;
    double left, right;
  };

  void Play(const std::vector<double>& sound, double at, double gain, double pan) {
    events_.push_back({Frame(at), &sound, gain * (pan > 0.0 ? 1.0 - pan : 1.0), gain * (pan < 0.0 ? 1.0 + pan : 1.0)});
  }

  // Calls back with each block of mixed frames (interleaved stereo), in order.
  template <typename Sink>
  void ForEachBlock(size_t frames, Sink sink) const {
    constexpr size_t kBlock = 4096;
    std::vector<double> block(kBlock * 2);
    std::vector<const Event*> active;
    size_t next = 0;
    for (size_t begin = 0; begin < frames; begin += kBlock) {
      const size_t n = std::min(kBlock, frames - begin);
      const size_t end = begin + n;
      while (next < events_.size() && events_[next].start < end) active.push_back(&events_[next++]);
      std::fill(block.begin(), block.end(), 0.0);
      for (const Event* e : active) {
        const size_t from = std::max(begin, e->start);
        const size_t to = std::min(end, e->start + e->sound->size());
        const double* src = e->sound->data() + (from - e->start);
        double* out = block.data() + 2 * (from - begin);
        for (size_t i = 0; i < (to > from ? to - from : 0); ++i) {
          out[2 * i] += src[i] * e->left;
          out[2 * i + 1] += src[i] * e->right;
        }
      }
      std::erase_if(active, [end](const Event* e) { return e->start + e->sound->size() <= end; });
      sink(begin, n, block.data());
    }
  }

  std::vector<double> kick_, snare_, hat_, openHat_, crash_;
  std::map<std::tuple<int, int, size_t>, std::vector<double>> notes_;
  std::vector<Event> events_;
};

// --- Arrangement ---------------------------------------------------------------

enum class BarKind { Intro, Loop, Final, Silent };

struct BarRole {
  BarKind kind = BarKind::Silent;
  int index = 0;      // bar within the intro or the loop
  int phraseBar = 0;  // 0..7 within the eight-bar phrase
  int section = 0;    // 0 A, 1 A with lead, 2 B with lead, 3 B with everything
  int barsLeft = 0;   // intro bars still to come, this one included
  bool fill = false;  // a drum fill leads into the next bar
  bool bigFill = false;
};

BarRole RoleOf(const MusicPlan& plan, int b) {
  BarRole r;
  if (b < plan.introBars) {
    r.kind = BarKind::Intro;
    r.index = b;
    r.barsLeft = plan.introBars - b;
    // Counted back from the loop start, so the intro's last bar is the last
    // bar of a phrase and its chord resolves into the loop's first.
    r.phraseBar = ((b - plan.introBars) % 8 + 8) % 8;
    r.fill = r.barsLeft == 1;
    r.bigFill = r.fill;
    return r;
  }
  const int i = b - plan.introBars;
  if (plan.loop) {
    r.kind = BarKind::Loop;
    r.index = i % plan.loopBars;  // bars after the loop end repeat its start
  } else if (i < plan.loopBars) {
    r.kind = BarKind::Loop;
    r.index = i;
  } else {
    r.kind = i == plan.loopBars ? BarKind::Final : BarKind::Silent;
    return r;
  }
  r.phraseBar = r.index % 8;
  r.section = (r.index / 8) % 4;
  r.bigFill = r.index == plan.loopBars - 1;
  r.fill = r.bigFill || r.phraseBar == 7;
  return r;
}

std::array<int, 3> ChordNotes(const Chord& c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

struct DrumPattern {
  const char* kick;
  const char* snare;
  const char* hat;  // x closed, o open
};

constexpr DrumPattern kDrums[] = {
    {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."},
    {"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o."},
    {"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x."},
    {"x.....x...x.....", "....x.......x..x", "xxxxxxxxxxxxxxxx"},
};

// Eighth-note bass steps: 0 rest, 1 root, 2 octave, 3 fifth.
constexpr int kBass[4][8] = {
    {1, 1, 2, 1, 1, 1, 2, 1}, {1, 2, 1, 2, 1, 2, 1, 2}, {1, 0, 1, 2, 0, 1, 3, 1}, {1, 0, 0, 0, 3, 0, 0, 0}};

const Timbre kBassTimbre{
    .voice = 0, .wave = Wave::Saw, .amp = 0.32, .decay = 0.6, .filterOpen = 1400.0, .filterClose = 380.0};

void Drums(Ensemble& e, const MusicPlan& plan, const Style& style, double start, const BarRole& role, bool half) {
  const double step = plan.barFrames / 16.0;
  const DrumPattern& d = half ? kDrums[2] : kDrums[style.drumPattern];
  for (int s = 0; s < 16; ++s) {
    const double at = start + s * step;
    const bool inFill = role.bigFill ? s >= 8 : role.fill && s >= 12;
    if (d.kick[s] == 'x' && !(inFill && s > 8)) e.Kick(at, 0.8);
    if (inFill) {
      e.Snare(at, 0.25 + 0.3 * (s - 8) / 8.0);  // a roll that swells into the next bar
      continue;
    }
    if (d.snare[s] == 'x') e.Snare(at, 0.45);
    if (d.hat[s] != '.') e.Hat(at, 0.12, d.hat[s] == 'o');
  }
}

void Bass(Ensemble& e, const MusicPlan& plan, const Style& style, double start, const Chord& chord) {
  const double eighth = plan.barFrames / 8.0;
  const int* pattern = kBass[style.bassPattern];
  for (int s = 0; s < 8; ++s) {
    if (pattern[s] == 0) continue;
    int length = 1;
    while (s + length < 8 && pattern[s + length] == 0) ++length;
    const int offset = pattern[s] == 2 ? 12 : pattern[s] == 3 ? 7 : 0;
    e.Note(start + s * eighth, eighth * length * 0.92, style.key + chord.root + offset, kBassTimbre);
  }
}

void Arpeggio(Ensemble& e, const MusicPlan& plan, const Style& style, double start, const Chord& chord, int octave) {
  const auto triad = ChordNotes(chord);
  const int tones[6] = {triad[0], triad[1], triad[2], triad[0] + 12, triad[1] + 12, triad[2] + 12};
  static constexpr int kOrder[3][16] = {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3},
                                        {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5},
                                        {0, 2, 1, 3, 2, 4, 3, 5, 0, 2, 1, 3, 2, 4, 3, 5}};
  const double step = plan.barFrames / 16.0;
  const Timbre dry{.voice = 1, .wave = style.arpWave, .amp = 0.13, .decay = 0.09, .pan = -0.25};
  Timbre echo = dry;
  echo.amp *= 0.35;
  echo.pan = 0.25;
  for (int s = 0; s < 16; ++s) {
    const int note = style.key + 24 + 12 * octave + tones[kOrder[style.arpPattern][s]];
    e.Note(start + s * step, step * 0.95, note, dry);
    // A dotted-eighth echo on the other side gives the part some width.
    e.Note(start + (s + 3) * step, step * 0.95, note, echo);
  }
}

// The lead: a melody drawn from the style's seed, the phrase bar and the
// section, so that a repeated section repeats its tune.
void Lead(Ensemble& e, const MusicPlan& plan, const Style& style, double start, const Chord& chord, const BarRole& role,
          int& previous) {
  struct Step {
    int at, length;  // sixteenths
  };
  static const std::vector<Step> kRhythms[] = {
      {{0, 4}, {4, 4}, {8, 4}, {12, 4}},
      {{0, 6}, {6, 2}, {8, 8}},
      {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
      {{0, 8}, {8, 4}, {12, 4}},
      {{0, 12}},
  };
  Noise pick(style.seed * 977u + static_cast<uint32_t>(role.phraseBar) * 131u + static_cast<uint32_t>(role.section));
  const int rhythm = role.phraseBar % 4 == 3 ? 4 : static_cast<int>(pick.Below(4));
  const int low = style.key + 19, high = style.key + 38;
  const auto triad = ChordNotes(chord);
  auto degreeOf = [&](int n) { return ((n - style.key) % 12 + 12) % 12; };
  auto inScale = [&](int n) {
    return std::find(style.scale.begin(), style.scale.end(), degreeOf(n)) != style.scale.end();
  };
  auto inChord = [&](int n) {
    return std::any_of(triad.begin(), triad.end(), [&](int t) { return t % 12 == degreeOf(n); });
  };
  const double sixteenth = plan.barFrames / 16.0;
  const bool soft = style.leadWave == Wave::Triangle;
  const Timbre timbre{.voice = 2,
                      .wave = style.leadWave,
                      .amp = soft ? 0.26 : 0.15,
                      .decay = 1.5,
                      .filterOpen = soft ? 0.0 : 5000.0,
                      .filterClose = 2200.0,
                      .vibrato = 0.25,
                      .pan = 0.1};
  for (const Step& st : kRhythms[rhythm]) {
    int note = previous;
    if (st.at % 8 == 0) {
      // On the strong beats: the nearest tone of the chord.
      int bestDistance = 1000;
      for (int n = low; n <= high; ++n) {
        if (inChord(n) && std::abs(n - previous) < bestDistance) {
          note = n;
          bestDistance = std::abs(n - previous);
        }
      }
    } else {
      // Between them: a step or two along the scale.
      static constexpr int kMoves[] = {-2, -1, 1, 2, 1, -1};
      const int move = kMoves[pick.Below(6)];
      for (int k = 0; k < std::abs(move); ++k) {
        do {
          note += move > 0 ? 1 : -1;
        } while (!inScale(note) && note > low && note < high);
      }
      note = std::clamp(note, low, high);
    }
    previous = note;
    e.Note(start + st.at * sixteenth, st.length * sixteenth * 0.9, note, timbre);
  }
}

void FinalChord(Ensemble& e, const Style& style, double start, const Chord& chord) {
  const double length = 3.0 * kMusicRate;
  Timbre bass = kBassTimbre;
  bass.voice = 3;
  bass.decay = 1.2;
  e.Note(start, length, style.key + chord.root, bass);
  for (int t : ChordNotes(chord))
    e.Note(start, length, style.key + 24 + t, Timbre{.voice = 4, .wave = style.arpWave, .amp = 0.1, .decay = 1.0});
  e.Kick(start, 0.8);
  e.Crash(start, 0.3);
}

}  // namespace

MusicPlan PlanMusic(const MusicAsset& track) {
  MusicPlan plan;
  plan.file = track.file;
  plan.style = StyleFor(track.file);
  const Style& style = kStyles[plan.style];
  const double aimedBar = 4.0 * 60.0 * kMusicRate / style.bpm;
  if (track.loop && track.loopEnd > track.loopStart && track.loopStart >= 0) {
    plan.loop = true;
    plan.loopStart = track.loopStart;
    plan.loopEnd = track.loopEnd;
    // The whole bars nearest the aimed tempo fill the loop exactly.
    const double span = static_cast<double>(track.loopEnd - track.loopStart);
    plan.loopBars = std::max(1, static_cast<int>(std::lround(span / aimedBar)));
    plan.barFrames = span / plan.loopBars;
    plan.introBars = static_cast<int>(std::floor(track.loopStart / plan.barFrames + 1e-9));
    plan.firstBar = track.loopStart - plan.introBars * plan.barFrames;
    // Two bars past the loop end, so the decoder never runs dry before the jump.
    plan.frames = static_cast<int64_t>(std::ceil(plan.BarStart(plan.introBars + plan.loopBars + 2)));
  } else {
    plan.barFrames = aimedBar;
    plan.introBars = 2;
    const double seconds = style.seconds > 0.0 ? style.seconds : 60.0;
    plan.loopBars = std::max(4, static_cast<int>(std::lround(seconds * kMusicRate / aimedBar)) - 3);
    // The final chord rings for a bar and a half.
    plan.frames = static_cast<int64_t>(std::ceil(plan.BarStart(plan.introBars + plan.loopBars + 1) + 1.5 * kMusicRate));
  }
  return plan;
}

Pcm RenderMusic(const MusicPlan& plan) {
  const Style& style = kStyles[plan.style];
  Ensemble e;
  // Count-in: a tick on every beat that fits before the first bar.
  const double beat = plan.barFrames / 4.0;
  for (double at = plan.firstBar - beat; at >= 0.0; at -= beat) e.Hat(at, 0.12, false);

  int lead = style.key + 28;
  for (int b = 0; plan.BarStart(b) < static_cast<double>(plan.frames); ++b) {
    const BarRole role = RoleOf(plan, b);
    // Each phrase starts its tune from the same note, so a section that comes
    // round again plays the same melody.
    if (role.phraseBar == 0) lead = style.key + 28;
    const double start = plan.BarStart(b);
    const auto& progression = role.section >= 2 ? style.b : style.a;
    const Chord& chord = progression[static_cast<size_t>(role.phraseBar / 2)];
    switch (role.kind) {
      case BarKind::Intro:
        // Layers enter as the loop start nears: arpeggio, then bass, then drums.
        Arpeggio(e, plan, style, start, chord, 0);
        if (role.index >= 4 || role.barsLeft <= 8) Bass(e, plan, style, start, chord);
        if (role.barsLeft <= 8) Drums(e, plan, style, start, role, role.barsLeft > 4);
        break;
      case BarKind::Loop:
        if (role.phraseBar == 0) e.Crash(start, 0.25);
        Drums(e, plan, style, start, role, false);
        Bass(e, plan, style, start, chord);
        if (role.section != 2) Arpeggio(e, plan, style, start, chord, role.section == 3 ? 1 : 0);
        if (role.section != 0) Lead(e, plan, style, start, chord, role, lead);
        break;
      case BarKind::Final:
        FinalChord(e, style, start, style.a[0]);
        break;
      case BarKind::Silent:
        break;
    }
  }
  return e.Mixdown(static_cast<size_t>(plan.frames), 0.85);
}

std::vector<uint8_t> MakeMusicContainer(const Pcm& pcm) {
  return MakeSec(MakeOggVorbis(pcm, kVorbisQuality, kVorbisLowpassKHz), 2, false);
}

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a container is made from: the generator's format, the encoder, the
// plan and the style. Rendering is not cheap either, so the key is built from
// these inputs alone; kMusicFormatVersion stands in for the code.
std::string SourceKey(const MusicPlan& plan) {
  const Style& style = kStyles[plan.style];
  std::ostringstream key;
  key.precision(17);
  key << "music format " << kMusicFormatVersion << "\n";
  key << "encoder " << vorbis_version_string() << " quality " << kVorbisQuality << " lowpass " << kVorbisLowpassKHz
      << "\n";
  key << "track " << plan.file << " frames " << plan.frames << " loop " << plan.loopStart << " " << plan.loopEnd
      << " bars " << plan.introBars << "+" << plan.loopBars << " bar " << plan.barFrames << " first " << plan.firstBar
      << "\n";
  key << "style " << plan.style << " key " << style.key << " seed " << style.seed << " patterns " << style.bassPattern
      << style.drumPattern << style.arpPattern << " waves " << static_cast<int>(style.arpWave)
      << static_cast<int>(style.leadWave) << " chords";
  for (const auto* progression : {&style.a, &style.b})
    for (const Chord& c : *progression) key << " " << c.root << (c.minor ? "m" : "");
  key << " scale";
  for (int d : style.scale) key << " " << d;
  key << "\n";
  return key.str();
}

std::string OutputKey(const std::vector<uint8_t>& bytes) {
  std::ostringstream key;
  key << "container " << bytes.size() << " fnv " << std::hex << Fnv1a(bytes.data(), bytes.size()) << "\n";
  return key.str();
}

// One track: made, or left alone when the cache says it is current.
bool WriteTrack(const std::string& root, const MusicAsset& track, bool& cached) {
  namespace fs = std::filesystem;
  const MusicPlan plan = PlanMusic(track);
  const std::string source = SourceKey(plan);
  const fs::path output = fs::path(root) / plat::NativeName(track.file);
  const fs::path side = fs::path(root) / ".assetgen-cache" / (plat::NativeName(track.file) + ".txt");
  {
    const std::vector<uint8_t> recorded = ReadFile(side);
    const std::string expected = source + OutputKey(ReadFile(output));
    if (std::string(recorded.begin(), recorded.end()) == expected) {
      cached = true;
      return true;
    }
  }
  cached = false;
  const std::vector<uint8_t> bytes = MakeMusicContainer(RenderMusic(plan));
  if (bytes.size() <= 32 || !WriteAsset(root, track.file, bytes)) return false;
  std::error_code ec;
  fs::create_directories(side.parent_path(), ec);
  std::ofstream out(side, std::ios::binary | std::ios::trunc);
  out << source << OutputKey(bytes);
  return static_cast<bool>(out);
}

}  // namespace

bool WriteMusic(const std::string& root, MusicWriteReport* report) {
  namespace fs = std::filesystem;
  const std::vector<MusicAsset>& tracks = GameAssetManifest().music;
  // Folders first: the workers would otherwise race to create them.
  for (const MusicAsset& t : tracks) {
    std::error_code ec;
    fs::create_directories((fs::path(root) / plat::NativeName(t.file)).parent_path(), ec);
    fs::create_directories((fs::path(root) / ".assetgen-cache" / plat::NativeName(t.file)).parent_path(), ec);
  }
  // Longest first, so no long track starts last and runs alone.
  std::vector<size_t> order(tracks.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<int64_t> length(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) length[i] = PlanMusic(tracks[i]).frames;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return length[a] > length[b]; });

  std::vector<char> ok(tracks.size(), 0), cached(tracks.size(), 0);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k = next++; k < order.size(); k = next++) {
      bool wasCached = false;
      ok[order[k]] = WriteTrack(root, tracks[order[k]], wasCached) ? 1 : 0;
      cached[order[k]] = wasCached ? 1 : 0;
    }
  };
  const unsigned threads =
      std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), static_cast<unsigned>(tracks.size()));
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  bool all = true;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (!ok[i]) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", tracks[i].file.c_str());
      all = false;
    }
    if (report) ++(cached[i] ? report->cached : report->encoded);
  }
  return all;
}

}  // namespace assetgen
