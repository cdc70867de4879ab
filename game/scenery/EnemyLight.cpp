/*
 * Drives the scene's two lights from objects in the game's list: light 0 is the key light, light 1
 * a brief flash placed at a point. Move runs the flash, dark and dip kinds without a parent, and
 * ends the other kinds once their parent is gone. Timed kinds step through states in their work
 * data, which the code relies on being zero at first. Nothing restores a light when its object
 * dies, so the values last written stay until something else writes them.
 */
#include "game/scenery/EnemyLight.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "engine/render/SceneLighting.h"
#include "game/scenes/SceneLooks.h"
#include "game/system/GameGlobals.h"

// Number of the newest light, counting every kind. It wraps from 65535 to 0, which the flash
// tolerates because it tests for equality alone.
uint16_t gLightCounter = 0;

namespace {

constexpr int kKeyLight = 0;
constexpr int kFlashLight = 1;

// Work data.
constexpr int kFrame = 0;
constexpr int kState = 1;
constexpr int kBlend = 0;          // float: t of the colour blends
constexpr int kStartColour = 1;    // floats 1 to 3
constexpr int kTargetColour = 11;  // floats 11 to 13
constexpr int kSwayZ = 13;         // float: the swaying kinds have no target colour
// Indexes the parent's work ints, not this object's; it merely has the same number as kState.
constexpr int kParentState = 1;    // the parent's state word some kinds end on

}  // namespace

CEnemyLight::CEnemyLight(int32_t lightKind, CEnemyGlobal* followed) : CEnemyRender3D(0), kind(lightKind) {
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  hitFlags.shotHit = hitFlags.blastHit = hitFlags.playerHarm = 0;
  ++gLightCounter;
  lightId = gLightCounter;
  // A flash copies the position once and stays there, with no link to the object it came from. The
  // other kinds keep a parent link instead.
  if (kind == kLightFlash) {
    if (followed != nullptr) {
      modelBlock.x = followed->GetX();
      modelBlock.y = followed->GetY();
      modelBlock.z = followed->GetZ();
    }
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    std::copy(std::begin(yellow), std::end(yellow), flashColour);
  } else if (followed != nullptr) {
    SetParent(this, followed);
  }
}

void CEnemyLight::Move() {
  if (gLights == nullptr) return;
  zet::LightSet& lights = *gLights;
  switch (kind) {
    case kLightFlash:
      MoveFlash();
      return;
    case kLightDark:
      lights.SetAmbient(kKeyLight, 0.0f, 0.0f, 0.0f, 0.0f);
      lights.SetDiffuse(kKeyLight, 0.1f, 0.1f, 0.1f, 1.0f);
      lights.SetSpecular(kKeyLight, 0.0f, 0.0f, 0.0f, 0.0f);
      if (gCamera != nullptr) {
        lights.SetDirection(kKeyLight, gCamera->eye.x - gCamera->lookAt.x, gCamera->eye.y - gCamera->lookAt.y,
                            gCamera->eye.z - gCamera->lookAt.z);
      }
      // The old count is tested, so the object is killed in its 301st frame.
      if (workInt[kFrame]++ >= 300) KillObject(this);
      return;
    case kLightDip:
      MoveDip();
      return;
    default:
      break;
  }

  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kLightSceneDefault:
      lights.SetAmbient(kKeyLight, 0.2f, 0.2f, 0.2f, 1.0f);
      lights.SetDiffuse(kKeyLight, 1.0f, 1.0f, 1.0f, 1.0f);
      lights.SetSpecular(kKeyLight, 0.8f, 0.8f, 0.8f, 1.0f);
      {
        const plat::Vector3 d = CurrentSceneLooks().keyLight;
        lights.SetDirection(kKeyLight, d.x, d.y, d.z);
      }
      break;
    case kLightFromParent: {
      lights.SetAmbient(kKeyLight, 0.3f, 0.3f, 0.3f, 1.0f);
      lights.SetDiffuse(kKeyLight, 0.1f, 0.1f, 0.1f, 1.0f);
      lights.SetSpecular(kKeyLight, 0.5f, 0.5f, 0.5f, 1.0f);
      const plat::Vector3 at = parent->GetPosition();
      // The negated position points from the parent to the world's origin: a parent at (0, 50, 10)
      // gives (0, -50, -10).
      lights.SetDirection(kKeyLight, -at.x, -at.y, -at.z);
      break;
    }
    case kLightToRed:
      MoveDelayedBlend(0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f);
      lights.SetDirection(kKeyLight, 0.0f, -1.0f, 0.0f);
      break;
    case kLightRose:
      lights.SetDiffuse(kKeyLight, 1.0f, 0.625f, 0.625f, 1.0f);
      lights.SetDirection(kKeyLight, 5.0f, -5.0f, -5.0f);
      break;
    case kLightTeal:
      lights.SetAmbient(kKeyLight, 0.2f, 0.2f, 0.2f, 1.0f);
      lights.SetDiffuse(kKeyLight, 0.0f, 0.8125f, 0.625f, 1.0f);
      lights.SetSpecular(kKeyLight, 0.8f, 0.8f, 0.8f, 1.0f);
      lights.SetDirection(kKeyLight, 0.0f, -5.0f, 0.0f);
      break;
    case kLightStagePhases:
      MoveStagePhases();
      break;
    case kLightToViolet:
      // Ends before anything is written this frame, so the key light keeps the previous frame's
      // values.
      if (parent->workInt[kParentState] == 4) {
        KillObject(this);
        return;
      }
      MoveDelayedBlend(0.5f, 0.5f, 0.5f, 0.75f, 0.25f, 1.0f);
      lights.SetDirection(kKeyLight, 0.0f, -1.0f, 1.0f);
      break;
    case kLightToEmber: {
      if (parent->workInt[kParentState] == 9) {
        KillObject(this);
        return;
      }
      const plat::D3DCOLORVALUE& now = lights.lights[kKeyLight].Diffuse;
      // The current diffuse colour is passed every frame, but MoveDelayedBlend records it in its
      // first call alone. Feeding the blend's own output back in therefore does not shift its
      // start.
      MoveDelayedBlend(now.r, now.g, now.b, 1.0f, 0.25f, 0.1f);
      lights.SetDirection(kKeyLight, 0.0f, -1.0f, 1.0f);
      break;
    }
    case kLightAmberSway:
      MoveAmberSway();
      break;
    case kLightStandard:
      // The first frame writes nothing, so the light set before holds for one more frame.
      if (workInt[kFrame]++ > 0) SetStandardLight();
      break;
    default:
      break;
  }
}

// Light 1 in yellow for 31 frames, or until a newer light has been made;
// then dark.
void CEnemyLight::MoveFlash() {
  zet::LightSet& lights = *gLights;
  lights.SetPosition(kFlashLight, modelBlock.x, modelBlock.y, modelBlock.z);
  const float* c = flashColour;
  lights.SetAmbient(kFlashLight, c[0], c[1], c[2], c[3]);
  lights.SetDiffuse(kFlashLight, c[0], c[1], c[2], c[3]);
  lights.SetSpecular(kFlashLight, c[0], c[1], c[2], c[3]);
  // The constructor counts every kind, so making any other light also ends a flash early.
  if (workInt[kFrame] <= 30 && lightId == gLightCounter) {
    ++workInt[kFrame];
    return;
  }
  lights.SetAmbient(kFlashLight, 0.0f, 0.0f, 0.0f, 0.0f);
  lights.SetDiffuse(kFlashLight, 0.0f, 0.0f, 0.0f, 0.0f);
  lights.SetSpecular(kFlashLight, 0.0f, 0.0f, 0.0f, 0.0f);
  KillObject(this);
}

// Holds the start colour for 120 frames after the recording one, then reaches the target in about
// 30. It never kills the object: the target is rewritten each frame until Move ends it.
void CEnemyLight::MoveDelayedBlend(float startR, float startG, float startB, float toR, float toG, float toB) {
  float& t = workFloat[kBlend];
  switch (workInt[kState]) {
    case 0:
      workFloat[kStartColour] = startR;
      workFloat[kStartColour + 1] = startG;
      workFloat[kStartColour + 2] = startB;
      workFloat[kTargetColour] = toR;
      workFloat[kTargetColour + 1] = toG;
      workFloat[kTargetColour + 2] = toB;
      t = 0.0f;
      workInt[kState] = 1;
      break;
    case 1:
      if (++workInt[kFrame] == 120) {
        workInt[kFrame] = 0;
        workInt[kState] = 2;
      }
      break;
    default:
      t = std::min(t + 1.0f / 30.0f, 1.0f);
      break;
  }
  WriteBlend(t);
}

void CEnemyLight::MoveStagePhases() {
  zet::LightSet& lights = *gLights;
  switch (workInt[kState]) {
    case 0:
      workInt[kState] = 1;
      break;
    case 1:
      SetStandardLight();
      // The counter rises only in frames where the phase is at least 3, and the 121st such frame
      // changes the state.
      if (gStagePhase >= 3 && ++workInt[kFrame] > 120) {
        workInt[kFrame] = 0;
        workInt[kState] = 2;
      }
      break;
    case 2:
      // Ambient and specular are not set here; they stay as SetStandardLight left them in the
      // state before.
      lights.SetDiffuse(kKeyLight, 0.0f, 0.8125f, 0.625f, 1.0f);
      lights.SetDirection(kKeyLight, 0.0f, -1.0f, Sway());
      if (gStagePhase == 6) {
        workInt[kState] = 3;
        workInt[kFrame] = 0;
      }
      break;
    default:
      SetStandardLight();
      break;
  }
}

void CEnemyLight::MoveAmberSway() {
  zet::LightSet& lights = *gLights;
  lights.SetAmbient(kKeyLight, 0.2f, 0.2f, 0.2f, 1.0f);
  lights.SetDiffuse(kKeyLight, 1.0f, 0.75f, 0.375f, 1.0f);
  lights.SetSpecular(kKeyLight, 0.8f, 0.8f, 0.8f, 1.0f);
  switch (workInt[kState]) {
    case 0:
      workInt[kState] = 1;
      break;
    case 1:
      lights.SetDirection(kKeyLight, 0.0f, -1.0f, Sway());
      if (gStagePhase == 8) {
        workInt[kState] = 2;
        workInt[kFrame] = 0;
      }
      break;
    default:
      // The direction is no longer written, so the sway stops at its last angle while the amber
      // colours hold for 120 frames.
      if (++workInt[kFrame] == 120) KillObject(this);
      break;
  }
}

// Light 0 goes black at once and comes back to its colour, slowly at first.
void CEnemyLight::MoveDip() {
  float& t = workFloat[kBlend];
  switch (workInt[kState]) {
    case 0: {
      const plat::D3DCOLORVALUE& now = gLights->lights[kKeyLight].Diffuse;
      workFloat[kStartColour] = now.r;
      workFloat[kStartColour + 1] = now.g;
      workFloat[kStartColour + 2] = now.b;
      // The target is black and t starts at 1, so the first write is fully dark. The light's own
      // colour, saved just above, returns as t falls.
      workFloat[kTargetColour] = workFloat[kTargetColour + 1] = workFloat[kTargetColour + 2] = 0.0f;
      t = 1.0f;
      workInt[kState] = 1;
      break;
    }
    case 1:
      t -= 1.0f / 90.0f;
      // The first half takes about 45 frames at 1/90 each; the second, at 1/30, about 15.
      if (t < 0.5f) workInt[kState] = 2;
      break;
    case 2:
      t -= 1.0f / 30.0f;
      if (t < 0.0f) workInt[kState] = 3;
      break;
    default:
      KillObject(this);
      return;
  }
  // t ends below 0, and without the clamp the mix would overshoot the saved colour.
  WriteBlend(std::max(t, 0.0f));
}

// Changes the diffuse colour of light 0 alone. Grey 0.5 towards red at t = 0.5 gives (0.75, 0.25,
// 0.25).
void CEnemyLight::WriteBlend(float t) {
  const float* from = &workFloat[kStartColour];
  const float* to = &workFloat[kTargetColour];
  gLights->SetDiffuse(kKeyLight, to[0] * t + from[0] * (1.0f - t), to[1] * t + from[1] * (1.0f - t),
                      to[2] * t + from[2] * (1.0f - t), 1.0f);
}

void CEnemyLight::SetStandardLight() {
  zet::LightSet& lights = *gLights;
  lights.SetAmbient(kKeyLight, 0.2f, 0.2f, 0.2f, 1.0f);
  lights.SetDiffuse(kKeyLight, 0.75f, 0.75f, 0.75f, 1.0f);
  lights.SetSpecular(kKeyLight, 0.8f, 0.8f, 0.8f, 1.0f);
  lights.SetDirection(kKeyLight, 0.0f, -1.0f, 0.0f);
}

// Returns the value from before the step, so a zeroed slot yields 0, 0.5, 1 and so on up to 5. The
// next step reaches 5.5 and wraps to -4.5, a jump rather than a swing back, and the cycle repeats
// every 20 calls.
float CEnemyLight::Sway() {
  float& z = workFloat[kSwayZ];
  const float now = z;
  z += 0.5f;
  if (z > 5.0f) z -= 10.0f;
  return now;
}
