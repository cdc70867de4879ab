#pragma once
// Every piece of area 3's scenery, one class with a kind each: the
// stratosphere dome the area starts in, the earth far below (three plates
// on an invisible holder), the dome sky, two stacks of tube-sky layers and
// the cloud sea that rise past the field, and the platform holder: an
// invisible piece that carries the ground, the sea and the cliff up from
// below, settles under the field and later swings them aside for the boss,
// whose ground unit rides on it. Every piece keeps its home in its parent's
// frame and is placed below the stage controller (BGArea003.h) each frame,
// so the whole scene turns with the stage view.
//
// The platform holder also drives the script: by its signals
// (kSetPieceDone) it ends the stage's wait for it in phase 5 and the
// stage's phases 6 and 7, and it publishes where it stands for the boss
// (CStageController::SetPlatformPose).
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG003_BgObject : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kStratosphereDome = 0,
    kDomeSky = 2,
    kTubeSkyHigh = 3,  // the high layers, from phase 1
    kGroundCloud = 4,  // the cloud sea
    kCliff = 5,
    kTubeSkyLow = 6,  // the low layers, from phase 5
    kSea = 7,
    kEarthPlate = 12,
    kEarthHolder = 13,  // invisible; carries the three plates
    kGround = 14,
    kPlatformHolder = 15,  // invisible; carries the ground, the sea and the cliff
    kDistantFormation = 17,
  };

  // Work data.
  static constexpr int kFrame = 0;     // int
  static constexpr int kState = 1;     // int
  static constexpr int kOwnModel = 5;  // int: the cliff's model while it is in range
  static constexpr int kAlpha = 30;    // int: 0 to 255, the alpha of its colour
  static constexpr int kDrift = 0;     // float: the sea's drift angle, half-turns
  static constexpr int kSpeedX = 1;    // float: the platform holder's
  static constexpr int kRise = 2;      // float: home y's change a frame
  static constexpr int kSpeedZ = 3;    // float: the platform holder's (stays 0)
  static constexpr int kGrowth = 5;    // float: the ground's scale change a frame
  static constexpr int kFade = 9;      // float: 0 to 1, the tube-sky layers' share of their alpha
  static constexpr int kHome = 11;     // floats 11 to 13: x, y, z in the parent's frame

  // The platform holder's states others look at.
  static constexpr int32_t kHolderSettling = 4;   // ends the stage's wait as it leaves
  static constexpr int32_t kHolderWaitsBoss = 6;  // until the boss is about to come
  static constexpr int32_t kHolderAside = 9;      // at x -80, below; ends the stage's phase 7 as it rises
  static constexpr int32_t kHolderRests = 12;

  // The cloud sea: each layer rises so far a frame and, reaching the
  // surface, sinks back this far below it (while the map's mid-boss
  // fights it goes instead). Within the sweep every layer has reached the
  // surface once (a frame to spare for the rounding of its height).
  static constexpr float kCloudRise = 0.15f;
  static constexpr float kCloudSink = 100.0f;
  static constexpr int32_t kCloudSeaSweep = static_cast<int32_t>(kCloudSink / kCloudRise) + 2;

  // At (x, y, z) in the owner's frame, below the owner (and, but for the
  // distant formation, owned by it).
  CBG003_BgObject(CEnemyGlobal* owner, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t kind;

  plat::Vector3 Home() const { return {workFloat[kHome], workFloat[kHome + 1], workFloat[kHome + 2]}; }

 private:
  void MoveStratosphereDome();
  void MoveDomeSky();
  void MoveTubeSky();
  void MoveGroundCloud();
  void MoveCliff();
  void MoveSea();
  void MoveEarthPlate();
  void MoveEarthHolder();
  void MoveGround();
  void MovePlatformHolder();
  void PlatformHolderStep();
  void MoveDistantFormation();

  bool ParentGone() const;
  // A piece whose parent is gone goes too, and does nothing more this frame.
  bool GoesWithItsParent();
  // An alpha held to 0 to 255, drawn opaque at 255 and blended below it.
  int32_t OpaqueWhenFull(int32_t a);
  // Position = home, then placed in the parent's frame.
  void Place();
  // Red, green and blue 0, alpha a of 255.
  void SetAlphaColour(int32_t a);
  float& HomeX() { return workFloat[kHome]; }
  float& HomeY() { return workFloat[kHome + 1]; }
  float& HomeZ() { return workFloat[kHome + 2]; }
};
