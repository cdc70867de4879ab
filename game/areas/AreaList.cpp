/*
 * Keeps the one ordered table of area descriptors, as pointers to objects defined in each area's
 * own folder. AllAreas hands out a view of this static array, so the span stays valid for the
 * whole run.
 */
#include "game/areas/AreaList.h"

#include "game/areas/area1/Area1.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area3/Area3.h"
#include "game/areas/area4/Area4.h"
#include "game/areas/area5/Area5.h"
#include "game/areas/common/AreaDescriptor.h"

namespace {

// The areas in the order a full game plays them.
constexpr const AreaDescriptor* kAreas[] = {
    &kArea1, &kArea2, &kArea3, &kArea4, &kArea5,
};

}  // namespace

std::span<const AreaDescriptor* const> AllAreas() { return kAreas; }

// Matches the descriptor's own number instead of indexing the table, so the order of the rows does
// not matter here and a number such as 0 or 6 gives null.
const AreaDescriptor* FindArea(int32_t number) {
  for (const AreaDescriptor* area : kAreas) {
    if (area->number == number) return area;
  }
  return nullptr;
}
