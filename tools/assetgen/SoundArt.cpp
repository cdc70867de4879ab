/*
 * Builds sound effects in memory from coded recipes and writes them out as WAVE files.
 * WriteSoundEffects walks the asset manifest, asks SynthSoundEffect for the samples of each name,
 * then passes them through MakeWave to WriteAsset. SynthSoundEffect finds the name in kRecipes,
 * gives the recipe an empty mono mix of the stated length, and converts the result at the recipe's
 * peak. Recipes layer pitched voices and filtered noise through the two Add overloads, either
 * directly or through helpers such as Explosion and Jingle. Times are in seconds from the start of
 * the mix, and noise seeds are fixed numbers in the recipes.
 */
#include "tools/assetgen/SoundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

namespace {

using synth::kPi;
using synth::kTwoPi;
using synth::MixBuffer;
using synth::Noise;
using synth::Oscillator;
using synth::StateVariable;
using synth::Sweep;
using synth::Wave;

// Attack ramp, exponential decay (time constant in seconds, 0 holds) and a
// short release at the end so nothing clicks off.
double Envelope(double s, double length, double attack, double decay) {
  // The decay on the next line runs from s = 0, not from the end of the attack, so a slow attack
  // never reaches full level. With attack 0.25 and decay 0.9 the level at 0.25 s is exp(-0.278),
  // about 0.76.
  double e = attack > 0.0 ? std::min(1.0, s / attack) : 1.0;
  if (decay > 0.0) e *= std::exp(-s / decay);
  // The release covers the last 4 ms, about 88 samples at 22050 Hz, and multiplies whatever level
  // is left. Voices with decay 0 depend on it to reach silence.
  return e * std::clamp((length - s) / 0.004, 0.0, 1.0);
}

// A pitched voice, optionally sweeping exponentially from f0 to f1.
struct Tone {
  // Recipes fill these fields with designated initialisers, which C++ accepts only in declaration
  // order, so moving a field breaks the callers.
  double start = 0.0;
  double length = 0.1;
  Wave wave = Wave::Square;
  double f0 = 440.0;
  double f1 = 0.0;  // 0: steady at f0
  // A weight against the other layers, not a final level: values above 1 occur, and the recipe's
  // peak is handed to ToPcm separately.
  double amp = 1.0;
  double attack = 0.002;
  // Seconds until the level has fallen to about 37 percent; 0 keeps it steady until the release.
  double decay = 0.0;
  // Has no effect while vibrato is 0.
  double vibratoHz = 0.0;
  double vibrato = 0.0;  // semitones
  // Shapes the level only; the pitch still runs one way from f0 to f1.
  bool arc = false;      // swells in and out over its length instead of attack/decay
};

// Renders sample by sample into the mix at an offset. The oscillator is local, so two tones never
// share phase, even when one starts where the other stops.
void Add(MixBuffer& m, const Tone& t) {
  Oscillator osc(t.wave, m.rate);
  const auto first = static_cast<size_t>(t.start * m.rate);
  const auto n = static_cast<size_t>(t.length * m.rate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / m.rate;
    // Progress through the tone, from 0 to just under 1. A length of 0 gives n = 0, so the loop
    // body and this division are never reached.
    const double u = s / t.length;
    double f = t.f1 > 0.0 ? Sweep(t.f0, t.f1, u) : t.f0;
    // Semitones become a frequency ratio: a depth of 0.3 swings the pitch by at most 2^(0.3/12),
    // about 1.75 percent, either way.
    if (t.vibrato > 0.0) f *= std::pow(2.0, t.vibrato / 12.0 * std::sin(kTwoPi * t.vibratoHz * s));
    double env = Envelope(s, t.length, t.attack, t.decay);
    // A squared half sine is 0 at the start, 1 in the middle and close to 0 at the end. It
    // replaces the envelope outright, so attack and decay are ignored here.
    if (t.arc) env = std::pow(std::sin(kPi * u), 2.0);
    m.Add(first + i, osc.Next(f) * t.amp * env);
  }
}

// Picks which of the filter's three outputs Add takes.
enum class Band { Low, Mid, High };

// Filtered noise: rumble (low), hiss and swish (mid), sizzle (high).
struct Hiss {
  double start = 0.0;
  double length = 0.2;
  // Layers that sound together need different seeds, or they would be built on the same noise.
  uint32_t seed = 1;
  Band band = Band::Low;
  double c0 = 2000.0;
  double c1 = 0.0;  // 0: steady cutoff
  // Filter resonance: the recipes use about 0.7 to 1.5 for broad noise and 2 to 4 where the noise
  // should ring at the cutoff.
  double q = 0.7;
  double amp = 1.0;
  double attack = 0.001;
  double decay = 0.0;
  double pulseHz = 0.0;  // rhythmic gating (treads, grinding gears)
  // Share of the level removed at the quietest point of a pulse: 0.6 makes the gain swing between
  // 0.4 and 1.
  double pulseDepth = 0.0;
  bool arc = false;  // cutoff goes c0 -> c1 -> c0 and the level swells in and out
};

// Runs fresh noise through one filter whose cutoff may move on each sample. Noise and filter live
// outside the loop because both carry state from one sample to the next.
void Add(MixBuffer& m, const Hiss& h) {
  Noise noise(h.seed);
  StateVariable filter(m.rate);
  const auto first = static_cast<size_t>(h.start * m.rate);
  const auto n = static_cast<size_t>(h.length * m.rate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / m.rate;
    const double u = s / h.length;
    double cutoff = h.c0;
    double env = Envelope(s, h.length, h.attack, h.decay);
    if (h.arc) {
      // The same half sine drives cutoff and level, so the brightest moment is also the loudest.
      // With c0 = 700, c1 = 4500 and length 0.28, the cutoff reaches 4500 at 0.14 s and is back
      // near 700 at the end.
      const double a = std::sin(kPi * u);
      cutoff = h.c1 > 0.0 ? Sweep(h.c0, h.c1, a) : h.c0;
      env = a * a;
    } else if (h.c1 > 0.0) {
      cutoff = Sweep(h.c0, h.c1, u);
    }
    // The cosine starts at 1, so a gated sound begins at its quietest point and is loudest half a
    // period later: at 25 Hz that is 20 ms in. The gate also applies on top of an arc.
    if (h.pulseHz > 0.0) env *= 1.0 - h.pulseDepth * (0.5 + 0.5 * std::cos(kTwoPi * h.pulseHz * s));
    // Must run before the outputs are read: one step updates low, band and high together, and the
    // next line only selects one.
    filter.Next(noise.Next(), cutoff, h.q);
    const double v = h.band == Band::Low ? filter.low : h.band == Band::Mid ? filter.band : filter.high;
    m.Add(first + i, v * h.amp * env);
  }
}

// One blast: a falling low-passed roar, a sub thump and a scatter of crackles.
// size 0..1 scales length and weight.
void Explosion(MixBuffer& m, double start, double length, double size, uint32_t seed) {
  // Length comes from the caller; size darkens the roar instead. Size 0.2 sweeps the cutoff from
  // 3600 to 138 Hz, size 1 from 2000 to 90 Hz. The decay is tied to length, so the roar has
  // dropped to about 4 percent by the end, whatever the length.
  Add(m, Hiss{.start = start,
              .length = length,
              .seed = seed,
              .band = Band::Low,
              .c0 = 4000.0 - 2000.0 * size,
              .c1 = 90.0 + 60.0 * (1.0 - size),
              .q = 0.9,
              .amp = 1.0,
              .attack = 0.003,
              .decay = length * 0.3});
  // A brighter layer that gives the blast its front edge. It lasts 60 percent of the length and
  // decays twice as fast as the roar, leaving the tail to the low layer.
  Add(m, Hiss{.start = start,
              .length = length * 0.6,
              .seed = seed + 1,
              .band = Band::Mid,
              .c0 = 1100.0,
              .c1 = 220.0,
              .q = 1.3,
              .amp = 0.7,
              .decay = length * 0.15});
  // The thump is capped at 0.7 s, so a 2 s blast still has a short one. Larger sizes start lower,
  // hit harder and ring longer: size 1 gives 70 Hz, amp 1.3 and decay 0.23, against 95 Hz, 0.9 and
  // 0.08 at size 0.
  Add(m, Tone{.start = start,
              .length = std::min(length, 0.7),
              .wave = Wave::Sine,
              .f0 = 95.0 - 25.0 * size,
              .f1 = 32.0,
              .amp = 0.9 + 0.4 * size,
              .attack = 0.004,
              .decay = 0.08 + 0.15 * size});
  // A separate generator places the crackles. They draw from it in a fixed order (time, length,
  // level), so adding or moving a draw changes all the later ones.
  Noise pick(seed * 7u + 3u);
  // The cast drops the fraction: size 0.2 gives 4 + 2 = 6 crackles and size 1 gives 18.
  const int crackles = 4 + static_cast<int>(size * 14.0);
  for (int i = 0; i < crackles; ++i) {
    // Crackles start within the first 60 percent of the blast, so they sit on the roar and not in
    // its fading tail.
    const double at = start + length * 0.6 * pick.Below(1000) / 1000.0;
    Add(m, Hiss{.start = at,
                .length = 0.02 + 0.03 * pick.Below(100) / 100.0,
                .seed = seed + 10u + static_cast<uint32_t>(i),
                .band = Band::High,
                .c0 = 2500.0,
                .q = 0.8,
                .amp = 0.25 + 0.35 * pick.Below(100) / 100.0,
                .decay = 0.01});
  }
}

// A metallic knock: a falling sine and a ringing band of noise.
void Clunk(MixBuffer& m, double start, double pitch, double amp, uint32_t seed) {
  // The sine falls one octave while it decays: pitch 180 goes from 180 to 90 Hz over 0.12 s. A
  // recipe has to leave that much time after start.
  Add(m, Tone{.start = start,
              .length = 0.12,
              .wave = Wave::Sine,
              .f0 = pitch,
              .f1 = pitch * 0.5,
              .amp = amp,
              .decay = 0.04});
  // The ring sits at ten times the pitch, 1800 Hz for pitch 180, and lasts half as long as the
  // sine, so the knock starts metallic and ends dull.
  Add(m, Hiss{.start = start,
              .length = 0.06,
              .seed = seed,
              .band = Band::Mid,
              .c0 = pitch * 10.0,
              .q = 3.0,
              .amp = amp * 0.8,
              .decay = 0.02});
}

// Notes of a jingle: start, length and MIDI note each, in a soft pulse lead
// over a triangle an octave below.
struct Note {
  double start;
  double length;
  int note;
};

// Notes carry their own start times, so equal starts make a chord and overlapping ones blend; list
// order does not matter for timing. Decay and vibrato apply to the whole list, which is why a
// phrase with two characters takes two calls.
void Jingle(MixBuffer& m, std::initializer_list<Note> notes, double decay, double vibrato = 0.0) {
  for (const Note& n : notes) {
    const double f = synth::NoteFrequency(n.note);
    Add(m, Tone{.start = n.start,
                .length = n.length,
                .wave = Wave::Pulse25,
                .f0 = f,
                .amp = 0.45,
                .attack = 0.004,
                .decay = decay,
                .vibratoHz = 6.0,
                .vibrato = vibrato});
    // The bass follows the lead at half its frequency but gets no vibrato, which keeps the bottom
    // of the sound steady.
    Add(m, Tone{.start = n.start,
                .length = n.length,
                .wave = Wave::Triangle,
                .f0 = f * 0.5,
                .amp = 0.55,
                .attack = 0.004,
                .decay = decay});
  }
}

// "Ready": a buzz through three formant filters that glide r - e - d - y.
void Voice(MixBuffer& m) {
  // One point on the timeline: time in seconds, two filter frequencies in Hz and a level. Times
  // must increase strictly, because the gap between neighbours is used as a divisor.
  struct Key {
    double t, f1, f2, amp;
  };
  // The levels at both ends are 0, so the word starts and stops without a click. The dip to 0.12
  // at 0.28 s is the near closure of the "d". The last time sets the voice length and matches the
  // 0.56 s in the recipe for voice01.wav; change both together.
  static constexpr std::array<Key, 8> kKeys{{{0.00, 300, 1200, 0.0},
                                             {0.04, 350, 1300, 0.8},
                                             {0.12, 560, 1850, 1.0},
                                             {0.24, 500, 1800, 0.9},
                                             {0.28, 350, 1600, 0.12},
                                             {0.32, 320, 2100, 0.9},
                                             {0.48, 280, 2300, 0.7},
                                             {0.56, 280, 2300, 0.0}}};
  Oscillator source(Wave::Saw, m.rate);
  // The filters run side by side on the same source and keep their state over the whole word.
  // Making them anew at a key would cause a jump.
  StateVariable first(m.rate), second(m.rate), third(m.rate);
  const double length = kKeys.back().t;
  const auto n = static_cast<size_t>(length * m.rate);
  for (size_t i = 0; i < n; ++i) {
    const double s = static_cast<double>(i) / m.rate;
    // Finds the segment that holds s. The search stops at the second last key so that k + 1 stays
    // valid: with eight keys k is at most 6.
    size_t k = 0;
    while (k + 2 < kKeys.size() && kKeys[k + 1].t <= s) ++k;
    // Position inside the segment. At s = 0.20 the segment runs from 0.12 to 0.24, so u is 0.67,
    // the first filter stands at 520 Hz, the second at about 1817 Hz and the level at about 0.93.
    const double u = std::clamp((s - kKeys[k].t) / (kKeys[k + 1].t - kKeys[k].t), 0.0, 1.0);
    auto lerp = [u](double a, double b) { return a + (b - a) * u; };
    // The buzz falls from 150 towards 105 Hz across the word, independent of the keys, so the
    // pitch does not step at segment borders.
    const double v = source.Next(Sweep(150.0, 105.0, s / length));
    first.Next(v, lerp(kKeys[k].f1, kKeys[k + 1].f1), 6.0);
    second.Next(v, lerp(kKeys[k].f2, kKeys[k + 1].f2), 8.0);
    // The third filter stays at 2700 Hz; only the lower two follow the keys.
    third.Next(v, 2700.0, 8.0);
    m.Add(i, (first.band + 0.6 * second.band + 0.3 * third.band) * lerp(kKeys[k].amp, kKeys[k + 1].amp));
  }
}

// One table row. SynthSoundEffect reads seconds before make runs, so the mix has its full length
// before a voice is added.
struct Recipe {
  // Compared byte for byte with the requested name, so backslash, case and odd spellings are part
  // of the key.
  const char* file;
  // Length of the whole mix. Voices should end inside it: a Clunk at 0.45 ends at 0.57 and fits a
  // 0.6 s recipe.
  double seconds;
  double peak;  // loudness relative to full scale: frequent sounds stay quieter
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*make)(MixBuffer&);
};

// Searched from the top, and the first matching name wins. Order has no other meaning.
const Recipe kRecipes[] = {
    {"sound\\explode_01.wav", 0.45, 0.80, [](MixBuffer& m) { Explosion(m, 0.0, 0.45, 0.2, 11); }},
    {"sound\\explode_02.wav", 0.7, 0.85, [](MixBuffer& m) { Explosion(m, 0.0, 0.7, 0.4, 12); }},
    {"sound\\explode_03.wav", 1.0, 0.90, [](MixBuffer& m) { Explosion(m, 0.0, 1.0, 0.6, 13); }},
    {"sound\\explode_04.wav", 1.4, 0.90, [](MixBuffer& m) { Explosion(m, 0.0, 1.4, 0.8, 14); }},
    {"sound\\explode_05.wav", 1.1, 0.90,
     [](MixBuffer& m) {
       // The blast fills the full 1.1 s; the three sines below it stop at 0.8 s and drop by only 7
       // percent in pitch, so they ring instead of thumping.
       Explosion(m, 0.0, 1.1, 0.5, 15);
       // A ring of torn metal over the blast.
       for (double f : {430.0, 690.0, 1130.0})
         Add(m, Tone{.length = 0.8, .wave = Wave::Sine, .f0 = f, .f1 = f * 0.93, .amp = 0.18, .decay = 0.25});
     }},
    {"sound\\item_01.wav", 0.32, 0.60,
     [](MixBuffer& m) {
       // A rising E major chord, E5, G#5, B5 and E6. The first three notes touch end to end, and
       // the last is held for 0.17 s.
       Jingle(m, {{0.0, 0.05, 76}, {0.05, 0.05, 80}, {0.10, 0.05, 83}, {0.15, 0.17, 88}}, 0.12);
     }},
    {"sound\\arert.wav", 1.6, 0.70,
     [](MixBuffer& m) {
       // Four rounds of 0.4 s fill the 1.6 s exactly.
       for (int k = 0; k < 4; ++k) {
         const double at = k * 0.4;
         Add(m, Tone{.start = at, .length = 0.2, .wave = Wave::Square, .f0 = 988.0, .amp = 0.5});
         Add(m, Tone{.start = at + 0.2, .length = 0.2, .wave = Wave::Square, .f0 = 740.0, .amp = 0.5});
         // Spans both halves of the round and slides from 247 to 185 Hz, two octaves below the two
         // square notes.
         Add(m, Tone{.start = at, .length = 0.4, .wave = Wave::Saw, .f0 = 247.0, .f1 = 185.0, .amp = 0.25});
       }
     }},
    {"sound\\cannon01.wav", 0.35, 0.75,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.35, .wave = Wave::Sine, .f0 = 160.0, .f1 = 45.0, .decay = 0.08});
       Add(m, Hiss{.length = 0.3, .seed = 21, .c0 = 2500.0, .c1 = 300.0, .amp = 0.8, .decay = 0.06});
     }},
    {"sound\\cannon02.wav", 0.4, 0.75,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.4, .wave = Wave::Sine, .f0 = 120.0, .f1 = 38.0, .decay = 0.1});
       Add(m, Hiss{.length = 0.35,
                   .seed = 22,
                   .band = Band::Mid,
                   .c0 = 1200.0,
                   .c1 = 200.0,
                   .q = 1.2,
                   .amp = 0.9,
                   .decay = 0.07});
     }},
    {"sound\\cannon03.wav", 0.6, 0.85,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.5, .wave = Wave::Sine, .f0 = 90.0, .f1 = 30.0, .amp = 1.2, .decay = 0.12});
       // Starts 20 ms after the sine so that the shot is heard before its blast, and ends at 0.57
       // s, inside the 0.6 s mix.
       Explosion(m, 0.02, 0.55, 0.25, 23);
     }},
    {"sound\\cannon04.wav", 0.25, 0.65,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.25, .wave = Wave::Sine, .f0 = 220.0, .f1 = 70.0, .decay = 0.05});
       Add(m, Hiss{.length = 0.12, .seed = 24, .band = Band::High, .c0 = 4000.0, .amp = 0.5, .decay = 0.03});
     }},
    {"sound\\cannon05.wav", 0.6, 0.80,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.6, .wave = Wave::Saw, .f0 = 300.0, .f1 = 60.0, .amp = 0.6, .decay = 0.15});
       Add(m, Hiss{.length = 0.5, .seed = 25, .c0 = 5000.0, .c1 = 200.0, .amp = 0.9, .decay = 0.15});
       Add(m, Tone{.length = 0.4, .wave = Wave::Sine, .f0 = 110.0, .f1 = 35.0, .decay = 0.1});
     }},
    {"sound\\hatchi01.wav", 0.45, 0.65,
     [](MixBuffer& m) {
       Clunk(m, 0.0, 180.0, 0.9, 31);
       // Fills the gap between the two knocks: it runs from 0.05 to 0.27 s, and the second, higher
       // knock follows at 0.3 s.
       Add(m, Hiss{.start = 0.05,
                   .length = 0.22,
                   .seed = 32,
                   .band = Band::High,
                   .c0 = 5000.0,
                   .amp = 0.3,
                   .attack = 0.02,
                   .decay = 0.08});
       Clunk(m, 0.3, 240.0, 0.6, 33);
     }},
    {"sound\\macine_01.wav", 0.8, 0.60,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.8,
                   .wave = Wave::Saw,
                   .f0 = 70.0,
                   .f1 = 140.0,
                   .amp = 0.5,
                   .attack = 0.05,
                   .vibratoHz = 30.0,
                   .vibrato = 0.3});
       // The noise rises one octave along with the saw, so both parts seem to speed up together.
       // At 25 Hz the gate gives 20 pulses in 0.8 s.
       Add(m, Hiss{.length = 0.8,
                   .seed = 34,
                   .band = Band::Mid,
                   .c0 = 600.0,
                   .c1 = 1200.0,
                   .q = 2.0,
                   .amp = 0.5,
                   .attack = 0.05,
                   .pulseHz = 25.0,
                   .pulseDepth = 0.6});
     }},
    {"sound\\macine_02.wav", 0.6, 0.60,
     [](MixBuffer& m) {
       Add(m,
           Tone{.length = 0.5, .wave = Wave::Saw, .f0 = 150.0, .f1 = 60.0, .amp = 0.5, .attack = 0.02, .decay = 0.5});
       Add(m, Hiss{.length = 0.45,
                   .seed = 35,
                   .band = Band::Mid,
                   .c0 = 1400.0,
                   .c1 = 500.0,
                   .q = 2.0,
                   .amp = 0.4,
                   .pulseHz = 20.0,
                   .pulseDepth = 0.5});
       // Lands as the noise stops at 0.45 s and marks the end of the movement.
       Clunk(m, 0.45, 150.0, 0.8, 36);
     }},
    {"sound\\shot_hit_01.wav", 0.08, 0.50,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 0.08, .seed = 41, .band = Band::High, .c0 = 3500.0, .amp = 0.8, .decay = 0.015});
       Add(m, Tone{.length = 0.08, .wave = Wave::Sine, .f0 = 2400.0, .f1 = 1800.0, .amp = 0.5, .decay = 0.02});
     }},
    {"sound\\sever.wav", 0.45, 0.70,
     [](MixBuffer& m) {
       // Three steady partials that are not whole multiples of one another sound like struck
       // metal. The higher ones are quieter and die sooner, as in a real strike.
       Add(m, Tone{.length = 0.45, .wave = Wave::Sine, .f0 = 1250.0, .amp = 0.5, .decay = 0.12});
       Add(m, Tone{.length = 0.45, .wave = Wave::Sine, .f0 = 1980.0, .amp = 0.35, .decay = 0.09});
       Add(m, Tone{.length = 0.45, .wave = Wave::Sine, .f0 = 3150.0, .amp = 0.25, .decay = 0.06});
       Add(m, Hiss{.length = 0.1, .seed = 42, .band = Band::High, .c0 = 3000.0, .amp = 0.7, .decay = 0.02});
     }},
    {"sound\\p_shot.wav", 0.09, 0.40,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.09, .wave = Wave::Square, .f0 = 1700.0, .f1 = 800.0, .amp = 0.7, .decay = 0.03});
       Add(m, Hiss{.length = 0.02, .seed = 43, .band = Band::High, .c0 = 6000.0, .amp = 0.3, .decay = 0.008});
     }},
    {"sound\\p_laser.wav", 0.35, 0.50,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.35,
                   .wave = Wave::Saw,
                   .f0 = 2600.0,
                   .f1 = 900.0,
                   .amp = 0.6,
                   .decay = 0.12,
                   .vibratoHz = 40.0,
                   .vibrato = 0.4});
       // Follows the main voice one octave below with the same decay but without its vibrato,
       // giving the beam a firm core.
       Add(m, Tone{.length = 0.35, .wave = Wave::Square, .f0 = 1300.0, .f1 = 450.0, .amp = 0.3, .decay = 0.12});
     }},
    {"sound\\missile01.wav", 0.6, 0.60,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 0.05, .seed = 44, .c0 = 2000.0, .amp = 0.8, .decay = 0.015});
       // The cutoff rises from 800 to 3000 Hz, so the rocket seems to gather speed while its level
       // fades.
       Add(m, Hiss{.length = 0.6,
                   .seed = 45,
                   .band = Band::Mid,
                   .c0 = 800.0,
                   .c1 = 3000.0,
                   .q = 1.5,
                   .amp = 0.8,
                   .attack = 0.04,
                   .decay = 0.3});
       Add(m, Tone{.length = 0.5, .wave = Wave::Saw, .f0 = 200.0, .f1 = 500.0, .amp = 0.2, .decay = 0.2});
     }},
    {"sound\\e_laser01.wav", 0.5, 0.55,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.5,
                   .wave = Wave::Square,
                   .f0 = 700.0,
                   .f1 = 350.0,
                   .amp = 0.6,
                   .decay = 0.25,
                   .vibratoHz = 25.0,
                   .vibrato = 0.3});
       Add(m, Tone{.length = 0.5, .wave = Wave::Saw, .f0 = 350.0, .f1 = 175.0, .amp = 0.3, .decay = 0.25});
     }},
    {"sound\\e_laser02.wav", 1.1, 0.65,
     [](MixBuffer& m) {
       // The charge-up: the level climbs for 0.4 s of its 0.5 s. The saw and the noise of the beam
       // start at 0.5 s, just where this tone ends.
       Add(m, Tone{.length = 0.5, .wave = Wave::Sine, .f0 = 200.0, .f1 = 1400.0, .amp = 0.5, .attack = 0.4});
       Add(m, Tone{.start = 0.5,
                   .length = 0.6,
                   .wave = Wave::Saw,
                   .f0 = 500.0,
                   .amp = 0.6,
                   .decay = 0.3,
                   .vibratoHz = 30.0,
                   .vibrato = 0.5});
       Add(m, Hiss{.start = 0.5,
                   .length = 0.6,
                   .seed = 46,
                   .band = Band::Mid,
                   .c0 = 1500.0,
                   .q = 2.0,
                   .amp = 0.6,
                   .decay = 0.3});
     }},
    {"sound\\burner01.wav", 1.5, 0.70,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 1.5, .seed = 47, .c0 = 300.0, .c1 = 500.0, .amp = 1.0, .attack = 0.25, .decay = 0.9});
       // A gated layer over the steady rumble. At depth 0.3 its gain moves between 0.7 and 1, a
       // flutter and not separate bursts.
       Add(m, Hiss{.length = 1.5,
                   .seed = 48,
                   .band = Band::Mid,
                   .c0 = 1200.0,
                   .amp = 0.3,
                   .attack = 0.25,
                   .decay = 0.9,
                   .pulseHz = 18.0,
                   .pulseDepth = 0.3});
       Add(m, Tone{.length = 1.5, .wave = Wave::Saw, .f0 = 55.0, .amp = 0.25, .attack = 0.2, .decay = 0.8});
     }},
    {"sound\\p_transform.wav", 0.7, 0.60,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.45, .wave = Wave::Square, .f0 = 200.0, .f1 = 900.0, .amp = 0.4, .attack = 0.02});
       for (double at : {0.05, 0.15, 0.25, 0.35})
         Add(m, Tone{.start = at, .length = 0.03, .wave = Wave::Sine, .f0 = 2000.0, .amp = 0.5, .decay = 0.008});
       // Closes the change shortly after the rising tone ends at 0.45 s.
       Clunk(m, 0.5, 150.0, 0.8, 51);
     }},
    {"sound\\p_blade.wav", 0.28, 0.60,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 0.28,
                   .seed = 52,
                   .band = Band::Mid,
                   .c0 = 700.0,
                   .c1 = 4500.0,
                   .q = 3.0,
                   .amp = 1.0,
                   .arc = true});
       // The tone shares the arc of the noise, so its level peaks at the same moment, while its
       // pitch keeps rising to 2200 Hz.
       Add(m, Tone{.length = 0.28, .wave = Wave::Sine, .f0 = 900.0, .f1 = 2200.0, .amp = 0.15, .arc = true});
     }},
    {"sound\\p_bst_st.wav", 0.9, 0.80,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.35, .wave = Wave::Saw, .f0 = 100.0, .f1 = 700.0, .amp = 0.4, .attack = 0.3});
       // The burst begins as the 0.35 s build-up ends, and both burst layers run to the end of the
       // mix at 0.9 s. Moving the start means changing their lengths too.
       Add(m, Hiss{.start = 0.35, .length = 0.55, .seed = 53, .c0 = 6000.0, .c1 = 400.0, .amp = 1.0, .decay = 0.2});
       Add(m, Tone{.start = 0.35,
                   .length = 0.55,
                   .wave = Wave::Saw,
                   .f0 = 220.0,
                   .f1 = 110.0,
                   .amp = 0.5,
                   .decay = 0.25,
                   .vibratoHz = 20.0,
                   .vibrato = 0.3});
     }},
    // Requested every eighth frame while the beam is at full power: it must
    // end within 8 frames so the repeats join into one steady roar.
    {"sound\\p_bst_rp.wav", 0.13, 0.55,
     [](MixBuffer& m) {
       // No decay is set, so the level holds between a 5 ms attack and the 4 ms release, and
       // repeats match in loudness. Eight frames at 60 a second last 0.133 s, just above the 0.13
       // s used here.
       Add(m, Tone{.length = 0.13,
                   .wave = Wave::Saw,
                   .f0 = 240.0,
                   .amp = 0.5,
                   .attack = 0.005,
                   .vibratoHz = 60.0,
                   .vibrato = 0.5});
       Add(m, Hiss{.length = 0.13, .seed = 54, .band = Band::Mid, .c0 = 1800.0, .q = 1.5, .amp = 0.5, .attack = 0.005});
     }},
    {"music\\gameover.wav", 3.2, 0.60,
     [](MixBuffer& m) {
       // Four falling notes of a C minor seventh chord, spaced 0.4 s apart and 0.38 s long, which
       // leaves a 20 ms gap between them.
       Jingle(m, {{0.0, 0.38, 72}, {0.4, 0.38, 70}, {0.8, 0.38, 67}, {1.2, 0.38, 63}}, 0.5);
       // The closing C minor triad: three notes share the start time 1.6 and last until the mix
       // ends at 3.2 s. It takes its own call for the longer decay and the vibrato.
       Jingle(m, {{1.6, 1.6, 60}, {1.6, 1.6, 63}, {1.6, 1.6, 67}}, 0.7, 0.15);
     }},
    {"sound\\splash.wav", 0.8, 0.65,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 0.8,
                   .seed = 61,
                   .band = Band::Mid,
                   .c0 = 2500.0,
                   .c1 = 600.0,
                   .q = 1.0,
                   .amp = 1.0,
                   .attack = 0.005,
                   .decay = 0.2});
       Add(m, Hiss{.length = 0.4, .seed = 62, .c0 = 1000.0, .amp = 0.6, .decay = 0.1});
       Noise pick(63);
       // Seven droplets, placed between 0.15 and 0.6 s. Their pitch more than doubles within 40
       // ms, which the ear takes for a bubble.
       for (int i = 0; i < 7; ++i) {
         const double at = 0.15 + 0.45 * pick.Below(1000) / 1000.0;
         const double f = 350.0 + pick.Below(400);
         Add(m,
             Tone{.start = at, .length = 0.04, .wave = Wave::Sine, .f0 = f, .f1 = f * 2.2, .amp = 0.2, .decay = 0.02});
       }
     }},
    {"sound\\explode_06.wav", 2.0, 0.95,
     [](MixBuffer& m) {
       // The second, smaller blast starts while the first still sounds and ends at 1.75 s, so the
       // tail belongs to the first.
       Explosion(m, 0.0, 2.0, 1.0, 16);
       Explosion(m, 0.35, 1.4, 0.7, 17);
     }},
    {"sound\\c_move.wav", 0.05, 0.40,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.045, .wave = Wave::Square, .f0 = 1320.0, .amp = 0.6, .decay = 0.03});
     }},
    {"sound\\c_decision.wav", 0.2, 0.45,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.07, .wave = Wave::Square, .f0 = 880.0, .amp = 0.6});
       // Starts as the first note ends, a fifth higher (880 to 1320 Hz).
       Add(m, Tone{.start = 0.07, .length = 0.13, .wave = Wave::Square, .f0 = 1320.0, .amp = 0.6, .decay = 0.06});
     }},
    {"sound\\p_damage.wav", 0.45, 0.70,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.45, .wave = Wave::Square, .f0 = 620.0, .f1 = 140.0, .amp = 0.6, .decay = 0.2});
       Add(m, Hiss{.length = 0.35, .seed = 64, .c0 = 3000.0, .c1 = 500.0, .amp = 0.6, .decay = 0.12});
       Add(m, Tone{.length = 0.45, .wave = Wave::Saw, .f0 = 310.0, .f1 = 70.0, .amp = 0.3, .decay = 0.2});
     }},
    {"sound\\explode_b.wav", 2.6, 0.95,
     [](MixBuffer& m) {
       Explosion(m, 0.0, 1.6, 0.9, 18);
       Explosion(m, 0.3, 1.5, 0.8, 19);
       // The largest and longest of the three blasts comes last and ends at 0.7 + 1.9 = 2.6 s, the
       // full length of the mix.
       Explosion(m, 0.7, 1.9, 1.0, 20);
       // A long low rumble under all three blasts, so the gaps between them do not fall silent.
       Add(m, Hiss{.length = 2.6, .seed = 65, .c0 = 300.0, .c1 = 60.0, .amp = 0.8, .attack = 0.05, .decay = 1.0});
     }},
    {"sound\\voice01.wav", 0.56, 0.75, [](MixBuffer& m) { Voice(m); }},
    {"sound\\lockon01.wav", 0.18, 0.50,
     [](MixBuffer& m) {
       for (double at : {0.0, 0.09}) {
         Add(m, Tone{.start = at, .length = 0.05, .wave = Wave::Sine, .f0 = 2100.0, .amp = 0.7});
         Add(m, Tone{.start = at, .length = 0.05, .wave = Wave::Square, .f0 = 1050.0, .amp = 0.15});
       }
     }},
    {"sound\\extend.wav", 0.9, 0.60,
     [](MixBuffer& m) {
       Jingle(m, {{0.0, 0.08, 72}, {0.08, 0.08, 76}, {0.16, 0.08, 79}, {0.24, 0.66, 84}}, 0.4, 0.2);
     }},
    {"sound\\piko-n.wav", 0.7, 0.55,
     [](MixBuffer& m) {
       // Two bell strokes: a sine and its inharmonic partial.
       for (const auto& [at, note, decay] : {std::tuple{0.0, 83, 0.15}, std::tuple{0.12, 88, 0.35}}) {
         const double f = synth::NoteFrequency(note);
         // The length shrinks with the start time, so both strokes end with the 0.7 s mix: the
         // second lasts 0.58 s.
         Add(m, Tone{.start = at, .length = 0.7 - at, .wave = Wave::Sine, .f0 = f, .amp = 0.7, .decay = decay});
         // The partial at 2.76 times the pitch fades twice as fast, so the stroke begins bright
         // and ends as an almost pure tone.
         Add(m, Tone{.start = at,
                     .length = 0.7 - at,
                     .wave = Wave::Sine,
                     .f0 = f * 2.76,
                     .amp = 0.2,
                     .decay = decay * 0.5});
       }
     }},
    {"sound\\zerowing.wav", 0.9, 0.55,
     [](MixBuffer& m) {
       static constexpr int kChord[] = {0, 4, 7, 12, 16, 19, 24, 28};
       // A G major run in semitones above note 67. Starts are 35 ms apart but notes last 50 ms, so
       // neighbours overlap by 15 ms.
       for (int i = 0; i < 8; ++i) Jingle(m, {{i * 0.035, 0.05, 67 + kChord[i]}}, 0.05);
       // Enters at 8 x 0.035 = 0.28 s, where a ninth note of the run would be, and holds the G two
       // octaves above the first.
       Jingle(m, {{0.28, 0.62, 67 + 24}}, 0.3, 0.25);
     }},
    {"sound\\e_bullet_s.wav", 0.08, 0.35,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.08, .wave = Wave::Triangle, .f0 = 1000.0, .f1 = 550.0, .amp = 0.7, .decay = 0.03});
     }},
    {"sound\\e_bullet_l.wav", 0.16, 0.45,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.16, .wave = Wave::Square, .f0 = 420.0, .f1 = 190.0, .amp = 0.5, .decay = 0.06});
       Add(m, Hiss{.length = 0.1, .seed = 66, .c0 = 1500.0, .amp = 0.4, .decay = 0.03});
     }},
    {"sound\\cannon_ex.wav", 0.9, 0.85,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.5, .wave = Wave::Sine, .f0 = 120.0, .f1 = 35.0, .amp = 1.0, .decay = 0.12});
       // Offset by 20 ms from the sine, and 0.88 s long so that it ends with the mix.
       Explosion(m, 0.02, 0.88, 0.45, 26);
     }},
    {"sound\\catapira.wav", 1.0, 0.60,
     [](MixBuffer& m) {
       // Track links clanking past at 14 a second over an engine rumble.
       for (int k = 0; k < 14; ++k) {
         // Alternate links are quieter, which gives the rattle a heavy and light beat.
         const double amp = (k % 2) ? 0.35 : 0.5;
         Add(m, Tone{.start = k / 14.0, .length = 0.03, .wave = Wave::Sine, .f0 = 300.0, .amp = amp, .decay = 0.01});
         // Uses a different seed for each link, 70 to 83, so the clanks are not identical copies.
         Add(m, Hiss{.start = k / 14.0,
                     .length = 0.03,
                     .seed = 70u + static_cast<uint32_t>(k),
                     .band = Band::Mid,
                     .c0 = 1800.0,
                     .q = 4.0,
                     .amp = amp,
                     .decay = 0.008});
       }
       Add(m, Hiss{.length = 1.0, .seed = 67, .c0 = 180.0, .amp = 0.6, .attack = 0.1});
       Add(m, Tone{.length = 1.0, .wave = Wave::Saw, .f0 = 45.0, .amp = 0.2, .attack = 0.1});
     }},
    {"sound\\a4_hatch_move.wav", 1.3, 0.65,
     [](MixBuffer& m) {
       // The gated motor noise and the saw both stop at 1.05 s, where the Clunk takes over; keep
       // the three times in step.
       Add(m, Hiss{.length = 1.05,
                   .seed = 68,
                   .band = Band::Mid,
                   .c0 = 400.0,
                   .q = 2.0,
                   .amp = 0.7,
                   .attack = 0.1,
                   .pulseHz = 11.0,
                   .pulseDepth = 0.5});
       Add(m, Tone{.length = 1.05, .wave = Wave::Saw, .f0 = 60.0, .f1 = 75.0, .amp = 0.25, .attack = 0.1});
       Clunk(m, 1.05, 120.0, 1.0, 69);
     }},
    {"sound\\a4_arm.wav", 0.55, 0.55,
     [](MixBuffer& m) {
       Add(m, Tone{.length = 0.4,
                   .wave = Wave::Saw,
                   .f0 = 160.0,
                   .f1 = 320.0,
                   .amp = 0.4,
                   .attack = 0.03,
                   .vibratoHz = 35.0,
                   .vibrato = 0.2});
       Add(m, Hiss{.length = 0.4, .seed = 71, .band = Band::Mid, .c0 = 2000.0, .q = 2.0, .amp = 0.2, .attack = 0.03});
       // A short click 20 ms after the motor stops at 0.4 s, as if the arm had locked.
       Add(m, Tone{.start = 0.42, .length = 0.03, .wave = Wave::Sine, .f0 = 900.0, .amp = 0.5, .decay = 0.01});
     }},
    {"sound\\a1_hatch_move.wav", 0.95, 0.60,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 0.3, .seed = 72, .band = Band::High, .c0 = 5000.0, .amp = 0.3, .decay = 0.1});
       // At 16 Hz the gate gives 12 whole pulses in 0.75 s, so the motor ends on a complete beat
       // as the Clunk sounds.
       Add(m, Hiss{.length = 0.75,
                   .seed = 73,
                   .band = Band::Mid,
                   .c0 = 600.0,
                   .q = 2.0,
                   .amp = 0.6,
                   .attack = 0.05,
                   .pulseHz = 16.0,
                   .pulseDepth = 0.5});
       Add(m, Tone{.length = 0.75, .wave = Wave::Saw, .f0 = 90.0, .f1 = 100.0, .amp = 0.2, .attack = 0.05});
       Clunk(m, 0.75, 160.0, 0.9, 74);
     }},
    {"sound\\pass_over.wav", 1.6, 0.65,
     [](MixBuffer& m) {
       Add(m, Hiss{.length = 1.6,
                   .seed = 75,
                   .band = Band::Mid,
                   .c0 = 500.0,
                   .c1 = 2500.0,
                   .q = 1.2,
                   .amp = 1.0,
                   .arc = true});
       // The pitch falls steadily from 240 to 160 Hz while the level swells and fades, like the
       // drop heard as something flies past. The noise above it brightens and darkens again around
       // the middle, at 0.8 s.
       Add(m, Tone{.length = 1.6, .wave = Wave::Saw, .f0 = 240.0, .f1 = 160.0, .amp = 0.2, .arc = true});
     }},
};

}  // namespace

// On a name without a recipe, out is left as it was. The mix is made anew for each call, so
// effects do not affect one another.
bool SynthSoundEffect(std::string_view file, Pcm& out) {
  for (const Recipe& r : kRecipes) {
    if (file != r.file) continue;
    MixBuffer mix(kSoundEffectRate, 1, r.seconds);
    r.make(mix);
    out = synth::ToPcm(mix, r.peak);
    return true;
  }
  return false;
}

// Carries on after a failure, so one run reports all missing recipes and still writes the
// remaining files.
bool WriteSoundEffects(const std::string& root) {
  bool ok = true;
  for (const SoundAsset& s : GameAssetManifest().sounds) {
    Pcm pcm;
    if (!SynthSoundEffect(s.file, pcm)) {
      std::fprintf(stderr, "assetgen: no sound recipe for %s\n", s.file.c_str());
      ok = false;
      continue;
    }
    // WriteAsset stands left of && on purpose: with ok first, one earlier failure would skip all
    // later writes.
    ok = WriteAsset(root, s.file, MakeWave(pcm)) && ok;
  }
  return ok;
}

}  // namespace assetgen
