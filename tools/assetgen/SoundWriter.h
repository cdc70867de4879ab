#pragma once
// Stand-in sounds: short synthesised tones and noise, written as RIFF WAVE
// (effects) or Ogg Vorbis (music).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

// Interleaved 16-bit samples.
struct Pcm {
  int channels = 2;
  int rate = 44100;
  std::vector<int16_t> samples;
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// A sine tone with a short fade in and out so it does not click.
Pcm SynthTone(double frequency, double seconds, int rate, int channels, double amplitude);
// Deterministic noise with a falling envelope (explosions, hits).
Pcm SynthNoise(double seconds, int rate, int channels, double amplitude, uint32_t seed);

// RIFF WAVE, 16-bit PCM ("fmt " of 16 bytes, then "data"):
//   0 "RIFF", 4 length - 8, 8 "WAVE",
//   12 "fmt ", 16 16, 20 tag 1, 22 channels, 24 rate, 28 bytes/s, 32 align, 34 bits,
//   36 "data", 40 data length, 44 samples.
std::vector<uint8_t> MakeWave(const Pcm& pcm);

// Ogg Vorbis at the given VBR quality (-0.1 .. 1.0). The stream serial number
// is fixed so the generator writes the same bytes on every run. A lowpass
// (kHz) below the quality's own drops the top of the spectrum, which saves
// a good part of the size at low qualities; 0 keeps the encoder's choice.
std::vector<uint8_t> MakeOggVorbis(const Pcm& pcm, float quality = 0.4f, double lowpassKHz = 0.0);

}  // namespace assetgen
