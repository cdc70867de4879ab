#include "game/objects/DeathSpawns.h"

#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"

namespace {

// Marks where something would have spawned, for a few frames, until the
// combat objects exist.
class CDeathMarker : public CEnemyRender3D {
 public:
  explicit CDeathMarker(plat::Vector3 position) : CEnemyRender3D(1) {
    modelBlock.x = position.x;
    modelBlock.y = position.y;
    modelBlock.z = position.z;
    modelBlock.scale = 0.5f;
    SetModel(this, 0);
  }
  void Move() override {
    if (++workInt[0] >= kFrames) KillObject(this);
  }

 private:
  static constexpr int32_t kFrames = 20;
};

DeathSpawns gDefaultSpawns;
DeathSpawns* gSpawns = &gDefaultSpawns;

}  // namespace

void DeathSpawns::Explosion(int32_t, const CEnemyRender3D& dying) { new CDeathMarker(dying.GetPosition()); }
void DeathSpawns::GaugeItem(plat::Vector3 position, float, float) { new CDeathMarker(position); }
void DeathSpawns::EnemyBullet(int32_t, plat::Vector3 position, float, float) { new CDeathMarker(position); }
void DeathSpawns::CommonEffect(int32_t, CEnemyGlobal*, plat::Vector3 position, int32_t) { new CDeathMarker(position); }

DeathSpawns& GetDeathSpawns() { return *gSpawns; }

DeathSpawns* SetDeathSpawns(DeathSpawns* spawns) {
  DeathSpawns* previous = gSpawns;
  gSpawns = spawns != nullptr ? spawns : &gDefaultSpawns;
  return previous;
}

bool DefaultDeathSpawnsInPlace() { return gSpawns == &gDefaultSpawns; }
