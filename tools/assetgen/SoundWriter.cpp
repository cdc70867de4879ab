/*
 * Makes simple test signals as 16-bit samples and packs samples into RIFF WAVE or Ogg Vorbis
 * bytes. SynthTone and SynthNoise fill a Pcm with interleaved channels and soften both ends with
 * Envelope. MakeWave writes a header and the samples unchanged, while MakeOggVorbis runs them
 * through libvorbis and libogg. Both return the file as a byte vector and leave storing it to the
 * caller.
 */
#include "tools/assetgen/SoundWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host.
void PutU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Reads exactly four characters, so shorter names need padding, as in "fmt ".
void PutTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

// resize + memcpy: GCC 12 warns falsely about vector::insert from raw pointers.
void Append(std::vector<uint8_t>& v, const unsigned char* p, long n) {
  if (n <= 0) return;
  // Taken before the resize, since it marks where the new bytes begin.
  const size_t at = v.size();
  v.resize(at + static_cast<size_t>(n));
  std::memcpy(v.data() + at, p, static_cast<size_t>(n));
}

// Fades in and out over 5 ms, or over a quarter of the clip if that is shorter: 110.25 frames at
// 22050 Hz, but 25 for a clip of 100 frames. Expects frame < frames.
double Envelope(size_t frame, size_t frames, int rate) {
  const double fade = std::min<double>(rate / 200.0, frames / 4.0);  // 5 ms
  const double in = std::min(1.0, static_cast<double>(frame) / fade);
  const double out = std::min(1.0, static_cast<double>(frames - frame) / fade);
  return std::min(in, out);
}

}  // namespace

// Amplitude is in sample units, so it must stay within 32767 to fit int16_t. All channels get the
// same value.
Pcm SynthTone(double frequency, double seconds, int rate, int channels, double amplitude) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  const size_t frames = static_cast<size_t>(seconds * rate);
  pcm.samples.resize(frames * static_cast<size_t>(channels));
  constexpr double kTwoPi = 6.283185307179586;
  for (size_t i = 0; i < frames; ++i) {
    const double v =
        std::sin(kTwoPi * frequency * static_cast<double>(i) / rate) * amplitude * Envelope(i, frames, rate);
    for (int c = 0; c < channels; ++c)
      pcm.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lrint(v));
  }
  return pcm;
}

Pcm SynthNoise(double seconds, int rate, int channels, double amplitude, uint32_t seed) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  const size_t frames = static_cast<size_t>(seconds * rate);
  pcm.samples.resize(frames * static_cast<size_t>(channels));
  uint32_t s = seed;
  for (size_t i = 0; i < frames; ++i) {
    // Falls in a straight line from 1 towards 0 over the clip, on top of the edge fades.
    const double decay = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
    for (int c = 0; c < channels; ++c) {
      // Advances once per channel, not per frame, so stereo channels get different noise. Unsigned
      // overflow wraps by definition and is part of the generator.
      s = s * 1664525u + 1013904223u;
      // Dropping the low 8 bits, the least random ones in such a generator, leaves 0 to 16777215,
      // which maps to -1 up to just under 1.
      const double r = (static_cast<double>(s >> 8) / 8388608.0) - 1.0;  // -1 .. 1
      pcm.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(std::lrint(r * amplitude * decay * Envelope(i, frames, rate)));
    }
  }
  return pcm;
}

std::vector<uint8_t> MakeWave(const Pcm& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const uint16_t align = static_cast<uint16_t>(pcm.channels * 2);
  std::vector<uint8_t> v;
  v.reserve(44 + dataBytes);
  PutTag(v, "RIFF");
  // The size field leaves out the tag and itself: 44 header bytes minus 8 is 36.
  PutU32(v, 36 + dataBytes);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  PutU32(v, 16);
  // Format 1 is uncompressed PCM.
  PutU16(v, 1);
  PutU16(v, static_cast<uint16_t>(pcm.channels));
  PutU32(v, static_cast<uint32_t>(pcm.rate));
  // Bytes per second: 22050 Hz mono gives 44100.
  PutU32(v, static_cast<uint32_t>(pcm.rate) * align);
  PutU16(v, align);
  PutU16(v, 16);
  PutTag(v, "data");
  PutU32(v, dataBytes);
  for (int16_t s : pcm.samples) PutU16(v, static_cast<uint16_t>(s));
  return v;
}

// Returns an empty vector if the encoder rejects the settings. A lowpassKHz of 0 or less keeps the
// encoder's own choice.
std::vector<uint8_t> MakeOggVorbis(const Pcm& pcm, float quality, double lowpassKHz) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  bool failed = vorbis_encode_setup_vbr(&info, pcm.channels, pcm.rate, quality) != 0;
  // Has to come between setup_vbr and setup_init, because the latter fixes the settings.
  if (!failed && lowpassKHz > 0.0) failed = vorbis_encode_ctl(&info, OV_ECTL_LOWPASS_SET, &lowpassKHz) != 0;
  if (!failed) failed = vorbis_encode_setup_init(&info) != 0;
  if (failed) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4B563253);  // fixed serial: reproducible bytes

  // Copies at once, as the page points into memory that libogg reuses.
  auto writePage = [&out](const ogg_page& page) {
    Append(out, page.header, page.header_len);
    Append(out, page.body, page.body_len);
  };

  ogg_packet header, headerComment, headerCode;
  // A Vorbis stream must open with these three packets in this order. Flushing them afterwards
  // makes audio start on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

  const size_t frames = pcm.Frames();
  constexpr size_t kChunk = 1024;
  size_t at = 0;
  bool eos = false;
  bool finished = false;
  while (!eos && !finished) {
    // 2500 frames go in as 1024, 1024 and 452; the next round gives 0 and signals the end. Empty
    // input goes there directly.
    const size_t n = std::min(kChunk, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream: the encoder drains
      finished = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // Splits interleaved samples into one float array per channel, scaled to -1 up to just under
      // 1.
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < pcm.channels; ++c)
          buffer[c][i] = pcm.samples[(at + i) * static_cast<size_t>(pcm.channels) + static_cast<size_t>(c)] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    // Drains all blocks that are ready before more input is given. The encoder buffers, so a chunk
    // may yield none or several.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        // Hands out pages only once they are full enough, or at end of stream; the flush after the
        // main loop writes any rest.
        while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
          writePage(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  while (!eos && ogg_stream_flush(&stream, &page) != 0) {
    writePage(page);
    if (ogg_page_eos(&page)) eos = true;
  }

  // Cleared in reverse order of set-up: the block depends on dsp, and dsp on info, so info goes
  // last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace assetgen
