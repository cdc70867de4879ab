#pragma once
// Area 4's scroll master: an invisible object below the stage that carries
// every scrolling tile row of the area (BG004BgObject.h) as its children.
// It moves along z at the stage's scroll speed and jumps back by a whole
// number of rows at fixed thresholds, so that rows laid once repeat without
// end: by 80 over the sea, by 240 (two rows of 120) over the city, in the
// inner area and before the shaft, never while it crosses into the tunnel.
// As the script reaches its phases it lays the next rows (the city, the
// tunnel, the inner area, the shaft cover) and sets the fog; at the end of
// its course it brakes the scroll to a stop exactly over the shaft, tells
// the stage (kScrollStopped), and brings the boss; once the stage has
// heard the fight is over (EndCourse), it tells the stage it is through
// (kSetPieceDone), which ends the area's script, and goes, with every tile.
//
// Its sub-phases, strictly forward:
//   0  lays the cliff and the water        7-8   the inner area (wraps by 240)
//   1  scrolls, waiting for the rise       9-10  before the shaft (wraps by 240)
//   2  over the sea (wraps by 80)          11    braking
//   3-4  over the city (wraps by 240)      12    stopped: the boss fight
//   5  into the tunnel (no wrap)           13    the boss is beaten: reports
//   6  in the tunnel (wraps by 240)        14    goes
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBGArea004;

class CBG004_BgObjMst final : public CEnemyRender3D {
 public:
  enum SubPhase : int32_t {
    kLayCliff = 0,
    kBeforeRise = 1,
    kOverTheSea = 2,
    kCityFirstWrap = 3,
    kOverTheCity = 4,
    kIntoTheTunnel = 5,
    kInTheTunnel = 6,
    kInnerFirstWrap = 7,
    kInTheInnerArea = 8,
    kShaftFirstWrap = 9,
    kBeforeTheShaft = 10,
    kBraking = 11,
    kStopped = 12,
    kBossBeaten = 13,
    kDone = 14,
  };

  enum Work : int {
    kCounter = 0,   // int: set to 0 at the stop and once the boss is beaten, never counted
    kSubPhase = 1,  // int
    kX = 11,        // floats 11 to 13: the master's place in the stage's frame; z carries the tiles
    kY = 12,
    kZ = 13,
    kOwnX = 21,  // floats 21, 22: its own offsets from the stage's x and height (0)
    kOwnY = 22,
  };

  // Where the braking stops the master: the shaft cover, laid at 5280 in
  // its frame, then stands at the stage's z 0.
  static constexpr float kStopZ = -5280.0f;

  explicit CBG004_BgObjMst(CBGArea004* stage);

  void Move() override;

  int32_t SubPhase() const { return workInt[kSubPhase]; }
  float Z() const { return workFloat[kZ]; }
  // The stage, once the boss's fight is over: stopped, the master ends its
  // course (sub-phase 12 -> 13).
  void EndCourse();

 private:
  // z by the stage's scroll speed.
  void Advance(CBGArea004& stage);
  // z back by `wrap` once it is at or below `threshold`.
  void Wrap(float threshold, float wrap);
  void LayOverTheSea();
  void LayCity();
  void LayTunnel();
  void LayTunnelExit();
  void LayInnerArea();
  void LayShaft();
  void Brake(CBGArea004& stage);
  // A tile in the master's frame.
  void Lay(int32_t type, float x, float z, float y = 0.0f);
};
