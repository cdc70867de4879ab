#pragma once
// Stand-in sound effects: one synthesised RIFF WAVE (16-bit mono, 22050 Hz)
// for every file of the game's sound-effect table, shaped after its name
// (shots, explosions, lasers, machines, menu blips, jingles).
#include <string>
#include <string_view>

#include "tools/assetgen/SoundWriter.h"

namespace assetgen {

inline constexpr int kSoundEffectRate = 22050;

// The effect for one table file name ("sound\p_shot.wav"); false when the
// generator has no recipe for that name.
bool SynthSoundEffect(std::string_view file, Pcm& out);

// Writes every effect of the table below root; false when one has no recipe
// or could not be written.
bool WriteSoundEffects(const std::string& root);

}  // namespace assetgen
