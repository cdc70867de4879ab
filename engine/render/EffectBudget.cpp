/*
 * Turns a frame's effects into a fade and a size for each. Judge resets the verdicts to "as made",
 * then takes one look at a time, ranks the indices of its large effects and writes back through
 * them, so verdicts stay in the candidates' order. Each look is held to its own cap, so many
 * shards never dim a glow.
 */
#include "engine/render/EffectBudget.h"

#include <algorithm>
#include <vector>

namespace zet {

int EffectBudget::CapOf(EffectLook look) {
  switch (look) {
    case EffectLook::kFireball:
      return kFireballCap;
    case EffectLook::kGlow:
      return kGlowCap;
    case EffectLook::kShard:
      return kShardCap;
    case EffectLook::kSmoke:
      return kSmokeCap;
    case EffectLook::kNone:
      break;
  }
  return -1;
}

void EffectBudget::Judge(std::span<const EffectCandidate> candidates, std::span<EffectVerdict> verdicts) const {
  const size_t n = std::min(candidates.size(), verdicts.size());
  std::fill(verdicts.begin(), verdicts.begin() + static_cast<std::ptrdiff_t>(n), EffectVerdict{});
  if (!active_) return;
  std::vector<size_t> large;
  for (EffectLook look : {EffectLook::kFireball, EffectLook::kGlow, EffectLook::kShard, EffectLook::kSmoke}) {
    large.clear();
    for (size_t i = 0; i < n; ++i) {
      const EffectCandidate& c = candidates[i];
      if (c.look == look && c.screenShare >= kLargeShare) large.push_back(i);
    }
    // Youngest first; of equal ages the later made first.
    std::stable_sort(large.begin(), large.end(), [&candidates](size_t a, size_t b) {
      return candidates[a].age != candidates[b].age ? candidates[a].age < candidates[b].age : a > b;
    });
    const int cap = CapOf(look);
    for (size_t rank = 0; rank < large.size(); ++rank) {
      EffectVerdict& v = verdicts[large[rank]];
      v.halfSize = look == EffectLook::kGlow;
      // With the fireball cap of 24, rank 23 gives 0 and stays whole, rank 24 fades to 8/9, rank
      // 31 to 1/9, and from rank 32 on the fade is 0.
      const int past = static_cast<int>(rank) - cap + 1;
      if (past > 0) v.fade = std::max(0.0f, 1.0f - static_cast<float>(past) / static_cast<float>(kFadeRanks + 1));
    }
  }
}

}  // namespace zet
