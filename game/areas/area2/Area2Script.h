#pragma once
// Area 2's script as the fortress sees it: the stage's sub-states of the
// fortress phase (2) that its parts key on, and the holder they hang on.
// Only the stage controller (stage/BGArea002.h) moves the script; the
// fortress ends its waits through the stage's signals (kSetPieceDone: the
// bottom ring gone at kBottomRing, the core top destroyed at
// kCoreTopOpens, the holder sunk at kFortressSinks). It includes nothing
// of the area, so that the stage (whose scenery builds the fortress) and
// the fortress need not include each other.
#include <cstdint>

#include "game/areas/contract/Objects.h"

inline constexpr int32_t kSceneArea2 = kSceneArea1 + 1;

namespace area2 {

enum FortressStep : int32_t {
  kFortressArrival = 2,
  kLongRoll = 3,
  kSerpentRelease = 5,
  kBottomRing = 6,
  kUpperRings = 8,
  kCoreTopOpens = 10,
  kFortressSinks = 11,
};

// The holder, the scenery piece the fortress's sections hang on, follows
// the steps in its state (this work int of its record): at
// kSerpentRelease it has arrived.
inline constexpr int kHolderStateSlot = 1;

// True for the fortress's holder alone (false for other scenery, any other
// object and none): a part reads that state only once it knows whose it is.
bool IsFortressHolder(const CEnemyGlobal* object);

}  // namespace area2
