/*
 * Keeps watch makers by area number, filled by registration and read when a run asks for its
 * watch, and builds the default pad script.
 */
#include "tests/harness/AreaWatch.h"

#include <map>

#include "game/areas/common/AreaDescriptor.h"
#include "game/system/PadBits.h"
#include "tests/harness/GameHarness.h"

namespace harness {
namespace {

std::map<int32_t, AreaWatchMaker>& Watches() {
  // Built on first use, so static registrations in other source files find a ready map.
  static std::map<int32_t, AreaWatchMaker> watches;
  return watches;
}

}  // namespace

int32_t HarnessArea(const AreaDescriptor& area) {
  return area.runs.harnessArea >= 0 ? area.runs.harnessArea : area.number;
}

PadScript DriftingPad(const AreaDescriptor& area, int64_t holdFrom, int64_t holdTo) {
  const int32_t fire = GameHarness::MappedButton("FIGHTER");
  const int32_t special = GameHarness::MappedButton("SP_ATK");
  const int64_t specialFrom = area.runs.specialAttackFrom;
  PadScript pad;
  for (int64_t frame = 1, i = 0; frame < area.runs.frameBudget; frame += 90, ++i) {
    // A skipped move still advances i, so the sides keep their rhythm after the hold.
    if (frame >= holdFrom && frame < holdTo) continue;
    const int32_t side = i % 2 == 0 ? kPadLeft : kPadRight;
    // The special goes without fire or side: with specialAttackFrom 200 the first is at frame 361
    // (i = 4), replacing a left move.
    pad.At(frame, specialFrom > 0 && frame >= specialFrom && i % 4 == 0 ? special : fire | side);
  }
  return pad;
}

PadScript AreaWatch::FiringPad(const AreaDescriptor& area) const { return DriftingPad(area); }

bool RegisterAreaWatch(int32_t area, AreaWatchMaker make) {
  // A later registration for the same area replaces the earlier one.
  Watches()[area] = make;
  return true;
}

std::unique_ptr<AreaWatch> MakeAreaWatch(int32_t area) {
  const auto found = Watches().find(area);
  return found != Watches().end() ? found->second() : std::make_unique<AreaWatch>();
}

}  // namespace harness
