/*
 * Oscillators and filters here give one sample per call and keep their phase or memory in the
 * object, so each needs one call per sample, in time order. A MixBuffer holds the sum as unclamped
 * doubles, and conversion comes last: ToPcm finds the normalising gain and hands it to
 * ToPcmWithGain, which fades, clamps and rounds.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

namespace {

// Correction around a step of the naive waveform at phase 0 (polyBLEP).
double PolyBlep(double t, double dt) {
  // With dt = 0 neither branch is taken, so nothing divides by zero. The result is -1 at the step
  // and +1 just before it, which brings both sides of a saw's jump to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Oscillator::Next(double frequency) {
  const double dt = std::clamp(frequency / rate_, 0.0, 0.5);
  const double p = phase_;
  double v = 0.0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(kTwoPi * p);
      break;
    case Wave::Triangle:
      v = 1.0 - 4.0 * std::fabs(p - 0.5);
      break;
    case Wave::Square:
      v = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.5), dt);
      break;
    case Wave::Saw:
      v = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Wave::Pulse25:
      // The quarter-duty pulse sits at -0.5 on average; lift it to 0.
      v = (p < 0.25 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.75), dt) + 0.5;
      break;
  }
  phase_ = Wrap(p + dt);
  return v;
}

double LowPass::Next(double in, double cutoff) {
  const double a = 1.0 - std::exp(-kTwoPi * std::clamp(cutoff, 1.0, rate_ * 0.45) / rate_);
  y_ += a * (in - y_);
  return y_;
}

void StateVariable::Next(double in, double cutoff, double q) {
  // The Chamberlin form is stable below about a sixth of the rate.
  const double f = 2.0 * std::sin(kPi * std::clamp(cutoff, 10.0, rate_ / 6.0) / rate_);
  const double damp = 1.0 / std::max(q, 0.5);
  // The order matters: low takes the previous band, high the new low, and band the new high.
  low += f * band;
  high = in - low - damp * band;
  band += f * high;
}

// Equal steps of t multiply by equal ratios: 400 to 100 at t = 0.5 gives 200. Both ends must be
// non-zero and of one sign.
double Sweep(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }

MixBuffer::MixBuffer(int r, int c, double seconds)
    : rate(r), channels(c), samples(static_cast<size_t>(seconds * r) * static_cast<size_t>(c), 0.0) {}

MixBuffer::MixBuffer(int r, int c, size_t frames)
    : rate(r), channels(c), samples(frames * static_cast<size_t>(c), 0.0) {}

Pcm ToPcmWithGain(const MixBuffer& mix, double gain) {
  Pcm pcm;
  pcm.rate = mix.rate;
  pcm.channels = mix.channels;
  pcm.samples.resize(mix.samples.size());
  const size_t frames = mix.Frames();
  // At 44100 Hz this is 132.3 frames; a very short clip fades over a quarter of its length
  // instead, so the ramps do not overlap.
  const double fade = std::min<double>(mix.rate * 0.003, frames / 4.0);  // 3 ms: no click at either end
  for (size_t i = 0; i < frames; ++i) {
    const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
    for (int c = 0; c < mix.channels; ++c) {
      const size_t at = i * static_cast<size_t>(mix.channels) + static_cast<size_t>(c);
      const double v = std::clamp(mix.samples[at] * gain * edge * 32767.0, -32767.0, 32767.0);
      pcm.samples[at] = static_cast<int16_t>(std::lrint(v));
    }
  }
  return pcm;
}

Pcm ToPcm(const MixBuffer& mix, double peak) {
  double loudest = 0.0;
  for (double v : mix.samples) loudest = std::max(loudest, std::fabs(v));
  // A silent buffer gets gain 0 rather than a division by zero.
  return ToPcmWithGain(mix, loudest > 0.0 ? peak / loudest : 0.0);
}

}  // namespace assetgen::synth
