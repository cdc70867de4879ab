#pragma once
// The enemy homing laser: a glowing ribbon that curves after the ship. An
// invisible head flies by one of the steering modes below; a chain of n + 6
// segments follows it, each re-tracing the path of the one ahead a frame
// late and drawing one quad of the ribbon. Segments 1 to n - 1 carry small
// boxes that hurt the ship; the last six are harmless and fade along the
// texture's rows. When a segment is cleared away, the part behind it dies and
// the part ahead flies on.
//
// The straight laser (NormalLaser.h) uses the same segments behind a head
// that never steers.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum HomingLaserMode : int32_t {
  kHomingChase = 0,       // turns after the ship for three seconds, slowing, then speeds away
  kHomingSnap = 1,        // straight, then one sharp turn at the ship at frame 19
  kHomingReflect = 2,     // straight; glances off laser-reflecting parts
  kHomingBend = 3,        // bends 0.6 half-turns away from its start heading
  kHomingChaseFast = 4,   // as kHomingChase, speeding up all the time
  kHomingStraight = 5,    // and every value without a routine
  kHomingSwerve = 6,      // swings aside once the ship is level with it
  kHomingBolt = 7,        // climbs out of view, then falls on the ship
  kHomingTurnDown = 8,    // turns straight down the field once past its top
  kHomingRise = 9,        // rises to the play plane, then chases
  kHomingSnapTwice = 10,  // kHomingSnap, and again at frame 39
};

// Work data of the head that other code reads or sets.
inline constexpr int kLaserFrame = 0;         // int: frames moved
inline constexpr int kLaserState = 1;         // int: kHomingSwerve, kHomingRise
inline constexpr int kLaserCoolDown = 9;      // int: frames until a reflection may happen again
inline constexpr int kLaserStopRequest = 10;  // int: 1 stops a kHomingReflect laser; the turned flag of kHomingTurnDown
inline constexpr int kLaserStopFrames = 11;   // int
inline constexpr int kLaserHeading = 0;       // float: half-turns
inline constexpr int kLaserSpeed = 1;         // float: units per frame
inline constexpr int kLaserGivenSpeed = 2;    // float
inline constexpr int kLaserDivisor = 3;       // float: the sharp turns' divisor
inline constexpr int kLaserTarget = 4;        // float: the heading kHomingBend and kHomingSwerve turn to

// How a chain's segments look, by the head's mode.
enum LaserChainStyle : int32_t {
  kChainPlain = 0,
  kChainBolt = 1,  // kHomingBolt: screen blend, a glow behind the head, only the first two segments hurt
  kChainRise = 2,  // kHomingRise: screen blend
};

class CEHomingLaser001 : public CEnemyClipBySecBB {
 public:
  // At (x, y, z), heading in half-turns (0 toward +z, 0.5 toward +x), with
  // its chain of `segments` + 6. The turn limit is the largest heading
  // change a frame, in half-turns, for the modes that use it.
  CEHomingLaser001(int32_t colour, int32_t mode, float x, float y, float z, float angle, float speed, int32_t segments,
                   float turnLimit);

  // Only kHomingReflect answers: it glances off the first part it touches
  // whose root stops beams.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void Move() override;

  int32_t mode;
  int32_t colour;
  float turnLimit;

 private:
  void Chase(int32_t frame);
  void Snap(int32_t frame, int32_t first);
  void Reflect();
  void Bend(int32_t frame);
  void Swerve();
  void Bolt(int32_t frame);
  void TurnDown();
  void Rise(int32_t frame);
};

class CEHomingLaser001_C001 : public CEnemyRenderBB {
 public:
  // Segment `index` behind `ahead`, and the rest of the chain behind it; a
  // segment that cannot be allocated ends the chain there.
  CEHomingLaser001_C001(CEnemyGlobal* ahead, int32_t index, int32_t segments, int32_t colour, int32_t chainStyle);

  void Move() override;
};

// What a laser of the colour leaves when it is cleared away (both the head
// and its segments; the head of a homing laser falls back on colour 0).
int32_t LaserDestructionClass(int32_t colour);

// The head's chain: segment 0 right behind it. Used by both laser heads.
void MakeLaserChain(CEnemyGlobal* head, int32_t segments, int32_t colour, int32_t chainStyle);

// Stops a laser that met a reflecting part: a pop for each of its first four
// stopped frames, no speed, and gone once stopped for more than 30 frames.
void RunLaserStop(CEnemyRenderBB& head);
