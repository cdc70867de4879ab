#pragma once
// Area 4's satellite cannon event. The enemy map places the satellite high
// above the field; it brings its backdrop (a spinning mirror, a star dome
// and the earth) and a camera guide that flies the view up to it, halts the
// enemy map, changes the music, charges and fires a beam straight down and
// then starts the strike timeline, which sends four sweeping beam strikes
// and a homing one over the field. One class; the kind, fixed at
// construction, picks the role:
//   0    the strike timeline: unseen; the strikes and the camera framings
//        at fixed frames
//   1    a sweeping strike: a point 60 above the field beaming down as it
//        crosses in a straight line
//   2    the homing strike: the same, following the ship
//   51   the satellite
//   52   its mirror, 53 the star dome, 54 the earth (hung below it)
//   55   the camera guide: the point the camera looks at, flown up to the
//        satellite and dropped back
// Construction figures are one table in GEnemyA04E01.cpp (with the
// satellite, its backdrop and the guide); the timeline and the strikes are
// in GEnemyA04E01Strikes.cpp.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyA04E01 final : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kStrikeTimeline = 0,
    kSweepingStrike = 1,
    kHomingStrike = 2,
    kSatellite = 51,
    kMirror = 52,
    kStarDome = 53,
    kEarth = 54,
    kCameraGuide = 55,
  };

  enum Work : int {
    kCounter = 0,       // int
    kState = 1,         // int
    kAlpha = 30,        // int: the star dome's and the earth's, 0 to 255
    kBeamCounter = 31,  // int: handed to each beam head
    kHeading = 0,       // float: the homing strike's, in half-turns
    kSpeed = 1,         // float: the homing strike's
    kVolume = 20,       // float: the satellite's music factor while it fades
    kBeamDivisor = 29,  // float: W; a beam head's width is 8 / W
    kBeamFade = 31,     // float: S, 1 down to 0; a beam head's brightness
  };

  // The satellite's frames (its first Move is frame 1).
  static constexpr int32_t kMapHaltFrame = 31;
  static constexpr int32_t kMapGoesOnFrame = 301;
  // The timeline's strikes, from its first frame.
  static constexpr int32_t kStrikeEvery = 180;
  static constexpr int32_t kStrikes = 5;
  // The homing strike: its speed and turn limit while it speeds up (the
  // first half of every 256 frames) and while it slows.
  static constexpr float kNimbleTurn = 0.0075f, kSluggishTurn = 0.003f;
  static constexpr float kSpeedStep = 0.001f;
  static constexpr int32_t kSpeedCycle = 256;
  // The backdrop's fade with the eye's distance: opaque nearer than 28.8,
  // gone beyond 124.4.
  static int32_t BackdropAlpha(float distance);

  // Kinds 52 to 55 hang on `link` (the satellite); the others take none.
  GEnemyA04E01(int32_t kind, float x, float y, float z, float vx, float vy, float vz, CEnemyGlobal* link);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(haltedMap_); }

  // True once the satellite has halted the map itself (no fight held it).
  bool HaltedTheMap() const { return haltedMap_; }

  int32_t kind;

 private:
  void MoveSatellite();
  void MoveMirror();
  void MoveBackdrop();
  void MoveCameraGuide();
  void MoveTimeline();
  void MoveSweepingStrike();
  void MoveHomingStrike();

  // A strike's first frame: up to 60 above the field, its beam at full
  // brightness; true on that frame.
  bool StrikeSetUp();
  // Once the beam has run more than `beamFrames`, it fades and the strike
  // goes when it is out.
  void FadeAfter(int32_t beamFrames);
  // One frame's beam head straight down from `at`, 8 / W wide at S.
  void Beam(plat::Vector3 at);
  // The muzzle glow and cannon sounds of a beam's first frame, or the
  // cannon's beat on every fourth of the others.
  void BeamSounds(int32_t frame, plat::Vector3 at);
  // The enemy map halts; the satellite has halted it only when it was
  // running and no fight held it.
  void HaltMap();
  // The map goes on again only when the satellite halted it and no fight
  // has taken hold of it since: a mid-boss or boss that came meanwhile
  // keeps its fight clear of the map's enemies.
  void LetMapGo();

  bool haltedMap_ = false;
};

// The factory's maker of the satellite: it places itself, whatever the column.
CEnemyGlobal* MakeGEnemyA04E01(int32_t variant, int32_t column);
