#include "game/areas/AreaList.h"

#include "game/areas/area1/Area1.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area3/Area3.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/areas/standin/StandInAreas.h"

namespace {

// Areas still to be built keep a stand-in until their folder brings its own.
constexpr const AreaDescriptor* kAreas[] = {
    &kArea1, &kArea2, &kArea3, &kArea4StandIn, &kArea5StandIn,
};

}  // namespace

std::span<const AreaDescriptor* const> AllAreas() { return kAreas; }

const AreaDescriptor* FindArea(int32_t number) {
  for (const AreaDescriptor* area : kAreas) {
    if (area->number == number) return area;
  }
  return nullptr;
}
