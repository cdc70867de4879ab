#pragma once
// Small building blocks for the synthesised stand-in sounds and music:
// oscillators, deterministic noise, filters and the conversion to 16-bit PCM.
// Everything is plain double arithmetic with no hidden state, so the same
// build writes the same bytes on every run.
#include <cstdint>
#include <vector>

#include "tools/assetgen/SoundWriter.h"

namespace assetgen::synth {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(double note);

// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }
  // 0 .. n-1
  uint32_t Below(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

 private:
  uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

// A phase-accumulating oscillator; square, saw and pulse are smoothed at
// their edges (polyBLEP) so high notes do not alias into a hiss.
class Oscillator {
 public:
  Oscillator(Wave wave, int rate) : wave_(wave), rate_(rate) {}
  // One sample at the given frequency, then advances.
  double Next(double frequency);
  void Reset(double phase = 0.0) { phase_ = phase; }

 private:
  Wave wave_;
  int rate_;
  double phase_ = 0.0;
};

// One-pole low-pass; cutoff in Hz, may change every sample.
class LowPass {
 public:
  explicit LowPass(int rate) : rate_(rate) {}
  double Next(double in, double cutoff);

 private:
  int rate_;
  double y_ = 0.0;
};

// State-variable filter (Chamberlin): low, band and high outputs at once.
class StateVariable {
 public:
  explicit StateVariable(int rate) : rate_(rate) {}
  // q: 0.5 (broad) .. 10 (ringing).
  void Next(double in, double cutoff, double q);
  double low = 0.0, band = 0.0, high = 0.0;

 private:
  int rate_;
};

// Exponential sweep from a to b over t in 0..1.
double Sweep(double a, double b, double t);

// A mono or stereo buffer of doubles, summed into and then scaled to 16 bits.
struct MixBuffer {
  int rate = 44100;
  int channels = 1;
  std::vector<double> samples;

  MixBuffer(int rate, int channels, double seconds);
  MixBuffer(int rate, int channels, size_t frames);
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  // Adds v to one frame, spread by pan (-1 left .. 1 right; mono ignores it).
  void Add(size_t frame, double v, double pan = 0.0) {
    if (frame >= Frames()) return;
    if (channels == 1) {
      samples[frame] += v;
    } else {
      samples[frame * 2] += v * (pan > 0.0 ? 1.0 - pan : 1.0);
      samples[frame * 2 + 1] += v * (pan < 0.0 ? 1.0 + pan : 1.0);
    }
  }
};

// Scales the buffer so its loudest sample reaches peak (0..1 of full scale),
// fades the first and last few milliseconds and rounds to 16 bits.
Pcm ToPcm(const MixBuffer& mix, double peak);
// The same with a fixed gain instead of normalising (music keeps its levels).
Pcm ToPcmWithGain(const MixBuffer& mix, double gain);

}  // namespace assetgen::synth
