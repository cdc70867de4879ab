#pragma once
// One scenery piece of area 4: the sky dome, the drifting sky pieces, the
// water, the cliff, the sea bases with their lights, and the tiles the
// scroll master lays (city blocks, walls, the tunnel, the inner area and
// the cover of the boss's shaft). Each hangs on the object that made it
// (owner and parent: the stage, the scroll master or a sea base), so it is
// placed in its maker's frame and dies with it. None is hit by the ship's
// weapons or harms it.
//
// The stage makes the dome, the sky pieces and the sea bases; the scroll
// master makes the tiles (which stand still in its frame while it scrolls
// and wraps them as a whole) and each removes itself once the master has
// moved on far enough; a sea base makes its own lights.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG004_BgObject final : public CEnemyRender3D {
 public:
  enum Type : int32_t {
    kSkyDome = 0,
    kCity = 1,  // removed at the master's sub-phase 6
    kSkyPiece = 2,
    kWater = 3,  // removed at stage phase 3
    kSeaBase = 4,
    kWall = 5,
    kTunnelEntrance = 6,  // removed at the master's sub-phase 6
    kTunnelInside = 7,    // removed at the master's sub-phase 8, as is the exit
    kTunnelExit = 8,
    kInnerFloor = 9,  // 9 to 12 stay until the master goes
    kInnerGate = 10,
    kInnerDeck = 11,
    kShaftCover = 12,  // and its beams
    kCliff = 13,       // removed at the master's sub-phase 2
    kSeaBaseLights = 18,
  };

  enum Work : int {
    kCounter = 0,        // int: the dome's frames of the boss fight; the shaft cover's frames
    kState = 1,          // int: a sea base's, 1 once its lights exist
    kModelSwitched = 5,  // int: the dome has turned dark
    kAlpha = 30,         // int: a sky piece's alpha, 0 to 255
    kBeamCount = 31,     // int: the shaft cover's beam counter
    kFadeIn = 9,         // float: a sky piece's fade-in factor, 0 to 1
    kPlaceX = 11,        // floats 11 to 13: the place in the maker's frame
    kPlaceY = 12,
    kPlaceZ = 13,
    kBaseX = 21,  // floats 21, 22: a sky piece's or sea base's x and height on the stage
    kBaseHeight = 22,
    kBeamWidth = 31,  // float: the shaft cover's beams
  };

  // The frames of the shaft cover's beams, from its laying.
  static constexpr int32_t kBeamFrom = 512;
  static constexpr int32_t kBeamFadeFrom = 576;
  static constexpr int32_t kBeamUntil = 640;
  // The dome darkens this many frames into the boss fight.
  static constexpr int32_t kDarkDomeFrame = 60;

  // At (x, y, z) in the maker's frame.
  CBG004_BgObject(CEnemyGlobal* maker, int32_t type, float x, float y, float z);

  void Move() override;

  // A sky piece's or sea base's x and height on the stage, which decide
  // its place from its first move on.
  void SetBase(float x, float height);

  int32_t kind;  // the type

 private:
  void MoveSkyDome();
  void MoveSkyPiece();
  void MoveSeaBase();
  void MoveTile();
  void MoveShaftCoverBeams();
  // Places the piece at its place in the maker's frame.
  void Place();
};
