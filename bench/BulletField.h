#pragma once
// A busy field of enemy bullets for the benchmarks: n bullets in play, the
// oldest hundredth retired and as many fired every frame, so that the pools
// work as they do in play. Fired from anywhere in the upper field in every
// direction at 0.03 to 0.15 units a frame, so some leave the field, turn
// harmless and fade before they are retired. The needles (kinds 3, 7, 13,
// 17) are fired once and hover at the slowest speed: firing one also makes
// its second hit box, a plain object.
#include <cstddef>
#include <vector>

#include "game/combat/NormalAttack.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/Random.h"

namespace bench {

class BulletField {
 public:
  // With heavy, one bullet in twenty is the heavy kind, which trails a new
  // flash every frame. Harmless bullets fly and draw as any other but let
  // the ship be.
  BulletField(int n, bool heavy, bool harmless = false)
      : slots_(static_cast<size_t>(n)), heavy_(heavy), harmless_(harmless) {
    for (size_t i = 0; i < slots_.size(); ++i) Fire(i);
  }

  void Churn() {
    const size_t perFrame = slots_.size() / 100;
    for (size_t i = 0; i < perFrame; ++i) {
      ObjectRef<CENormalAttack>& slot = slots_[next_];
      if (slot && IsNeedle(slot->kind)) {
        // Needles stay, see the head of the file.
      } else {
        if (slot) KillObject(slot.Get());
        Fire(next_);
      }
      next_ = (next_ + 1) % slots_.size();
    }
  }

  // Every bullet of the field gone (their looks follow them).
  void Clear() {
    for (ObjectRef<CENormalAttack>& slot : slots_) {
      if (slot) KillObject(slot.Get());
      slot = nullptr;
    }
  }

 private:
  static bool IsNeedle(int32_t kind) { return kind == 3 || kind == 7 || kind == 13 || kind == 17; }

  void Fire(size_t i) {
    int32_t kind = static_cast<int32_t>(i % 17);
    if (kind >= kHeavyBullet) ++kind;  // 0 to 17 but 8
    if (heavy_ && i % 20 == 0) kind = kHeavyBullet;
    const float x = static_cast<float>(random_.Next() % 1600) / 100.0f - 8.0f;
    const float z = static_cast<float>(random_.Next() % 1400) / 100.0f - 6.0f;
    const float heading = static_cast<float>(random_.Next() % 200) / 100.0f;
    const float speed = IsNeedle(kind) ? 0.0f : 0.03f + static_cast<float>(random_.Next() % 120) / 1000.0f;
    auto* bullet = new CENormalAttack(kind, x, z, heading, speed);
    if (bullet != nullptr && harmless_) bullet->hitFlags.playerHarm = kHarmNone;
    slots_[i] = bullet;
  }

  std::vector<ObjectRef<CENormalAttack>> slots_;
  size_t next_ = 0;
  bool heavy_;
  bool harmless_;
  LcgRandom random_;
};

}  // namespace bench
