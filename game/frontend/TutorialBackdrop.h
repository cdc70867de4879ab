#pragma once
// A tutorial section (scenes 21-23 for sections 0-2): a recorded
// demonstration plays on area 1's resources and the section's own enemy map,
// in front of an abstract backdrop, a star dome and a turning lattice of
// lines, while the section's explanation shows four lines at a time. At a
// fixed frame the screen fades to black and the title comes back. The
// after-image stays on for the whole section and leaves trails.
#include <cstdint>

#include "game/objects/EnemyRender.h"

class CBGTutoralCtrl : public CEnemyRender3D {
 public:
  enum TutorialState : int32_t { kSetUp = 0, kRunning = 1 };
  static constexpr int32_t kSectionCount = 3;
  // The frame of the running state at which each section fades out; the
  // title follows 60 frames later.
  static constexpr int32_t kFadeFrame[kSectionCount] = {5760, 2880, 5040};
  static constexpr int32_t kFadeFrames = 60;
  // Each 720-frame period shows four lines, one every 60 frames from its start.
  static constexpr int32_t kLinePeriod = 720;
  static constexpr int32_t kLinesShownFor = 240;
  static constexpr int32_t kLineEvery = 60;
  static constexpr int32_t kLinesOnScreen = 4;

  explicit CBGTutoralCtrl(int32_t section);
  void Move() override;

  int32_t& Frame() { return workInt[0]; }
  int32_t& State() { return workInt[1]; }
  int32_t& NextLine() { return workInt[2]; }

  int32_t section;
};

// One explanation line of a section: fades in, stays 480 frames, fades out.
class CBGTutoral2DObject : public CEnemyRender2D {
 public:
  static constexpr int32_t kLineCount = 32;  // cells of the section's text sheet
  static constexpr int32_t kHoldFrames = 480;
  // Work ints: 0 frames held, 1 state (0 fading in, 1 held, 2 fading out), 30 alpha.
  static constexpr int kFrame = 0, kState = 1, kAlpha = 30;

  // A line number past the sheet goes at once.
  CBGTutoral2DObject(CEnemyGlobal* tutorial, int32_t section, float x, float y, int32_t line);
  void Move() override;
};

// The backdrop's 3D pieces.
class CBGTutoral3DObject : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kStarDome = 0,
    kLatticeCentre = 1,  // makes the lattice, grows it in and turns it
    kLineAlongZ = 2,
    kLineAlongX = 3,
    kLineAlongY = 4,
  };
  // The lattice: lines every 10 units from -30 to 30, wrapping within [-30, 30).
  static constexpr float kLatticeEdge = 30.0f;
  static constexpr float kLatticeStep = 10.0f;
  static constexpr float kLatticeScale = 0.875f;
  // Work floats: the local position and the local velocity.
  static constexpr int kLocalX = 11, kVelocityX = 14;

  CBGTutoral3DObject(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;

  int32_t& Frame() { return workInt[0]; }
  int32_t& State() { return workInt[1]; }

  int32_t kind;

 private:
  void MoveCentre();
  void MoveLine();
  // The axis a line runs along: 0 x, 1 y, 2 z.
  int Axis() const;
};
