/*
 * Sets the scene's fog from an object in the game's list: Move picks a preset by kind and either
 * writes it at once or blends towards it over many frames. A blend keeps its progress in the
 * object's work data. Its first call records start and target, later calls advance the factor t,
 * and WriteBlend mixes the two into the colour and range sent to gFog. The code relies on those
 * work slots being zero at first, because state 0 triggers the recording. Without a gFog, a blend
 * waits without advancing, while an instant preset still dies.
 */
#include "game/scenery/EnemyFog.h"

#include "engine/render/SceneLighting.h"
#include "game/system/GameGlobals.h"

namespace {

// Work data of the blends.
constexpr int kT = 0;              // blend factor, 0 at the start values, 1 at the target
constexpr int kStartColour = 1;    // 1 to 3: red, green, blue, 0 to 255
constexpr int kStartRange = 4;     // 4 and 5: fog start and end
constexpr int kTargetColour = 11;  // 11 to 13
constexpr int kTargetRange = 14;   // 14 and 15
constexpr int kFrame = 0;          // work int
constexpr int kState = 1;          // work int

constexpr CEnemyFog::Rgb kBlack{0, 0, 0};
constexpr CEnemyFog::Rgb kWhite{255, 255, 255};

// Packs the channels as alpha, red, green, blue with alpha full, so {0, 16, 64} becomes
// 0xFF001040. The masks keep an out-of-range channel from spilling into its neighbour.
plat::D3DCOLOR Opaque(int32_t r, int32_t g, int32_t b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(b & 0xFF);
}

}  // namespace

CEnemyFog::CEnemyFog(int32_t fogKind)
    : CEnemyRender3D(0), colours{{0, 16, 64}, {181, 191, 202}, {160, 32, 32}, {202, 182, 181}}, kind(fogKind) {
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  hitFlags.shotHit = 0;
  hitFlags.blastHit = 0;
  hitFlags.playerHarm = 0;
}

void CEnemyFog::Move() {
  const Rgb& nightBlue = colours[0];
  const Rgb& haze = colours[1];
  const Rgb& rose = colours[3];
  switch (kind) {
    case kFogBlack:
      ApplyInstant(true, kBlack, 20.0f, 240.0f, true, 0.4f);
      break;
    case kFogHaze:
      ApplyInstant(true, haze, 20.0f, 100.0f, true, 0.4f);
      break;
    case kFogHazeFar:
      ApplyInstant(true, haze, 70.0f, 120.0f, true, 0.4f);
      break;
    case kFogBlackNear:
      ApplyInstant(false, kBlack, 0.0f, 80.0f, false, 0.0f);
      break;
    case kFogRoseClear:
      ApplyInstant(true, rose, 0.0f, 240.0f, false, 0.0f);
      break;
    case kFogToNightBlue:
      MoveBlend(nightBlue, 20.0f, 120.0f, 0.001f, 0);
      break;
    case kFogToHazeFar:
      MoveBlend(haze, 70.0f, 120.0f, 0.001f, 0);
      break;
    case kFogToHazeClear:
      MoveBlend(haze, 0.0f, 240.0f, 0.01f, 0);
      break;
    case kFogToBlackLate:
      MoveBlend(kBlack, 0.0f, 140.0f, 0.005f, 119);
      break;
    case kFogToBlackNear:
      MoveBlend(kBlack, 0.0f, 80.0f, 0.02f, 0);
      break;
    case kFogToWhiteOut:
      // Both ends of the range shrink to 0 along with the colour change: from a range of 20 to
      // 120, half-way gives 10 to 60.
      MoveBlend(kWhite, 0.0f, 0.0f, 1.0f / 180.0f, 0);
      break;
    case kFogToSteelBlue:
      MoveBlend({32, 64, 128}, 0.0f, 140.0f, 1.0f / 300.0f, 0);
      break;
    case kFogToViolet:
    case kFogToVioletAlt:
      MoveBlend({128, 64, 160}, 0.0f, 140.0f, 1.0f / 30.0f, 0);
      break;
    case kFogFlash:
      MoveFlash();
      break;
    default:
      break;
  }
}

void CEnemyFog::ApplyInstant(bool linear, Rgb colour, float start, float end, bool setDensity, float density) {
  if (gFog != nullptr) {
    if (linear) gFog->SetLinearVertexFog();
    gFog->SetColour(Opaque(colour.r, colour.g, colour.b));
    gFog->SetRange(start, end);
    if (setDensity) gFog->SetDensity(density);
  }
  KillObject(this);
}

void CEnemyFog::MoveBlend(Rgb target, float start, float end, float step, int32_t wait) {
  if (gFog == nullptr) return;
  gFog->SetLinearVertexFog();
  float& t = workFloat[kT];
  // The target is taken from the arguments in this first call alone; later calls use just step and
  // wait. With t at 0 the first write repeats the fog as it stood, so the blend starts without a
  // jump.
  if (workInt[kState] == 0) {
    StartFromCurrentColour();
    workFloat[kStartRange + 0] = gFog->start;
    workFloat[kStartRange + 1] = gFog->end;
    workFloat[kTargetColour + 0] = static_cast<float>(target.r);
    workFloat[kTargetColour + 1] = static_cast<float>(target.g);
    workFloat[kTargetColour + 2] = static_cast<float>(target.b);
    workFloat[kTargetRange + 0] = start;
    workFloat[kTargetRange + 1] = end;
    t = 0.0f;
    workInt[kState] = 1;
  } else {
    // The counter counts first: with a wait of 119 the blend moves from
    // the 120th frame on.
    if (++workInt[kFrame] > wait) t += step;
    // The clamp removes any overshoot of the last step, and WriteBlend below still runs after
    // KillObject, so the fog is left exactly at the target.
    if (t >= 1.0f) {
      t = 1.0f;
      KillObject(this);
    }
  }
  WriteBlend();
}

// Whitens, holds, then fades to the haze with a nearer range, slowly at
// first and twice as fast past half-way.
void CEnemyFog::MoveFlash() {
  if (gFog == nullptr) return;
  float& t = workFloat[kT];
  switch (workInt[kState]) {
    case 0:
      StartFromCurrentColour();
      // The colour starts from the current fog but the range does not: it jumps to 20 to 40 in
      // this first frame.
      workFloat[kStartRange + 0] = 20.0f;
      workFloat[kStartRange + 1] = 40.0f;
      for (int i = 0; i < 3; ++i) workFloat[kTargetColour + i] = 255.0f;
      workFloat[kTargetRange + 0] = 0.0f;
      workFloat[kTargetRange + 1] = 20.0f;
      t = 0.0f;
      workInt[kState] = 1;
      break;
    case 1:
      t += 0.1f;
      if (t >= 1.0f) {
        t = 1.0f;
        workInt[kState] = 2;
      }
      break;
    case 2:
      // t rests at 1 here, so the start values have weight 0 and can be swapped for the haze
      // unseen. The falling t of the next state then leads from white to the haze.
      if (++workInt[kFrame] == 61) {
        workInt[kFrame] = 0;
        const Rgb& haze = colours[1];
        workFloat[kStartColour + 0] = static_cast<float>(haze.r);
        workFloat[kStartColour + 1] = static_cast<float>(haze.g);
        workFloat[kStartColour + 2] = static_cast<float>(haze.b);
        workFloat[kStartRange + 0] = 40.0f;
        workFloat[kStartRange + 1] = 90.0f;
        workInt[kState] = 3;
      }
      break;
    case 3:
      // About 250 frames take t from 1 to 0.5, and about 125 more take it to 0.
      t -= t > 0.5f ? 0.002f : 0.004f;
      if (t <= 0.0f) {
        t = 0.0f;
        workInt[kState] = 4;
      }
      break;
    default:
      KillObject(this);
      break;
  }
  WriteBlend();
}

// Reads gFog unchecked, so callers must test it first. Alpha is dropped because Opaque sets it
// again.
void CEnemyFog::StartFromCurrentColour() {
  const plat::D3DCOLOR now = gFog->colour;
  workFloat[kStartColour + 0] = static_cast<float>((now >> 16) & 0xFF);
  workFloat[kStartColour + 1] = static_cast<float>((now >> 8) & 0xFF);
  workFloat[kStartColour + 2] = static_cast<float>(now & 0xFF);
}

void CEnemyFog::WriteBlend() {
  const float t = workFloat[kT];
  const auto mix = [t](float target, float start) { return target * t + start * (1.0f - t); };
  int32_t channel[3];
  // The cast drops the fraction: black to white at t = 0.5 gives 127.5, stored as 127.
  for (int i = 0; i < 3; ++i)
    channel[i] = static_cast<int32_t>(mix(workFloat[kTargetColour + i], workFloat[kStartColour + i]));
  gFog->SetColour(Opaque(channel[0], channel[1], channel[2]));
  gFog->SetRange(mix(workFloat[kTargetRange + 0], workFloat[kStartRange + 0]),
                 mix(workFloat[kTargetRange + 1], workFloat[kStartRange + 1]));
}
