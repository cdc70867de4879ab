/*
 * Hangs a newly built object on its creator and gives it its hit boxes.
 */
#include "game/areas/common/Construction.h"

#include "game/areas/contract/Spawning.h"

void LinkToCreator(CEnemyGlobal& object, CEnemyGlobal* creator, RowLink link) {
  if (creator == nullptr || link == RowLink::kNone) return;
  // Two exclusions cover three links: kParentAndOwner passes both tests, kParent only this one,
  // kOwner only the next.
  if (link != RowLink::kOwner) SetParent(&object, creator);
  if (link != RowLink::kParent) SetOwner(creator, &object, 1);
}

void MakeHitBoxes(CEnemyGlobal* object, const HitBoxList& boxes) {
  for (int32_t i = 0; i < boxes.count; ++i) {
    const HitBoxRow& b = boxes.rows[i];
    new CEnemyDamageObject(object, b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
  }
}
