#pragma once
// The blended queues are drawn far first, so looks that lie at mixed depths
// (a trail's smoke puffs among a missile's flames, a blast's glows among its
// shards) break into a draw each, and on the software renderer a draw whose
// look differs from the last one's costs some tens of microseconds of the
// main thread however small it is. GroupLooks brings draws of one look
// together wherever that cannot change the picture: a draw moves back to the
// last earlier run of its look past draws it cannot touch (their boxes on the
// screen apart) or that add to the screen as it does (additive blending
// gives one sum in any order).
#include <cstdint>
#include <vector>

#include "engine/render/DrawRequests.h"

namespace zet {

// Where a draw can change pixels, in one space for a whole queue.
struct ScreenBox {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

struct LookItem {
  RequestHeader* request = nullptr;
  ScreenBox box;
  // False for a draw that stays where it is and that nothing moves past:
  // one whose box is not known, that writes depth or keeps the states of
  // the draw before it.
  bool movable = false;
};

// The blend modes whose draws may change places with others as above.
bool MovableBlend(int32_t blendMode);

// Reorders the items (in drawing order) into runs of one look, each draw
// still after every draw it must follow. Draws of one look keep their order;
// a draw that stays keeps the one before it where it was too, so that a keep
// mode still inherits the states it did.
void GroupLooks(std::vector<LookItem>& items);

}  // namespace zet
