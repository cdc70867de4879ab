#include "game/objects/ObjectPass.h"

#include "game/objects/EnemyGlobal.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

ObjectList gObjectListA;
ObjectList gObjectListB;

namespace {

DeletionWatch gDeletionWatch = nullptr;

// Pause and hit-stop freeze everything that does not ask to keep running.
bool PassesGate(const CEnemyGlobal* o) {
  if (gPause != 0 && o->runWhilePaused != 1) return false;
  if (gHitStop != 0 && o->runDuringHitStop != 1) return false;
  return true;
}

void UpdateAndDraw(ObjectList& list) {
  // New objects are appended before end(), so those made by a Move run and
  // draw in their first frame.
  for (CEnemyGlobal* o : list) {
    if (PassesGate(o)) {
      if (o->updateMode == 0) {
        // never moves
      } else if (o->updateMode == 1) {
        if (o->parentLink.target != nullptr || o->ownerLink.target != nullptr) {
          o->Move();
        } else {
          KillObject(o);
        }
      } else {
        o->Move();
      }
      // A part that has just lost its owner still integrates and is
      // tested this pass; replays depend on the order.
      o->ApplyVelocity();
      o->CheckDeath();
      o->CheckOffScreen();
    }
    o->InheritHitFlash();
    if (!o->IsDead()) o->Draw();
  }
}

void DeleteDead(ObjectList& list) {
  for (CEnemyGlobal*& o : list) {
    if (o->IsDead()) {
      if (gDeletionWatch != nullptr) gDeletionWatch(*o);
      o->DeleteSelf();
      o = nullptr;
    }
  }
  list.remove(nullptr);
}

void KillAll(ObjectList& list) {
  for (CEnemyGlobal* o : list) {
    if (!o->IsDead()) KillObject(o);
  }
}

void DestroyAll(ObjectList& list) {
  for (CEnemyGlobal*& o : list) {
    o->DeleteSelf();
    o = nullptr;
  }
  list.clear();
}

}  // namespace

HitListEntry MakeHitListEntry(CEnemyGlobal* object) {
  const plat::Vector3 p = object->GetPosition();
  return HitListEntry{object,
                      GetRootOwner(object),
                      p.x - object->halfExtentX,
                      p.y - object->halfExtentY,
                      p.z - object->halfExtentZ,
                      p.x + object->halfExtentX,
                      p.y + object->halfExtentY,
                      p.z + object->halfExtentZ};
}

void AddToHitterList(CEnemyGlobal* object, CEnemySystem* system) {
  system->hitters.push_back(MakeHitListEntry(object));
}

void AddToTargetList(CEnemyGlobal* object, CEnemySystem* system) {
  if (object->halfExtentX > 0.0f && object->hitFlags.Any()) system->targets.push_back(MakeHitListEntry(object));
}

void UpdateObjects() {
  CEnemySystem* system = gEnemySystemInstance;

  // Collision lists from the objects near the play plane.
  for (CEnemyGlobal* o : gObjectListA) {
    const float y = o->GetY();
    if (system != nullptr && y >= -5.0f && y <= 5.0f) {
      if (o->listChoice == 0) {
        AddToHitterList(o, system);
      } else if (o->listChoice == 1) {
        AddToTargetList(o, system);
      }
    }
    o->bladeHit = 0;
    o->rifleHit = 0;
  }

  // Collision responses, hitters first. The lists are walked by index: a
  // response may start a new attack and reread the target list.
  if (system != nullptr && gPause == 0 && gHitStop == 0) {
    for (size_t i = 0; i < system->hitters.size(); ++i) {
      HitListEntry& entry = system->hitters[i];
      entry.object->CollideWithTargets(entry, system->targets);
    }
  }
  if (system != nullptr && gPause == 0 && gHitStop == 0) {
    for (size_t i = 0; i < system->targets.size(); ++i) {
      HitListEntry& entry = system->targets[i];
      if (entry.object->collideAmong == 1) entry.object->CollideAmongTargets(entry, system->targets);
    }
  }

  // Update and draw, list A first.
  UpdateAndDraw(gObjectListA);
  UpdateAndDraw(gObjectListB);

  // The lists hold this frame's positions only.
  if (system != nullptr) {
    system->targets.clear();
    system->hitters.clear();
  }
  // A full clear kills everything, then the dead go.
  if (gClearAllObjects != 0) KillAllObjects();
  DeleteDeadObjects();

  // The hit-stop countdown comes after the frame it froze.
  gHitStop = gHitStop - 1 > 0 ? gHitStop - 1 : 0;

  // List B keeps its flash (billboards clear their own when drawn).
  for (CEnemyGlobal* o : gObjectListA) {
    if (PassesGate(o)) o->hitFlash = 0;
  }
}

void DeleteDeadObjects() {
  DeleteDead(gObjectListA);
  DeleteDead(gObjectListB);
}

DeletionWatch SetDeletionWatch(DeletionWatch watch) {
  const DeletionWatch previous = gDeletionWatch;
  gDeletionWatch = watch;
  return previous;
}

void KillAllObjects() {
  KillAll(gObjectListA);
  KillAll(gObjectListB);
  gPlayer = nullptr;
  gClearAllObjects = 0;
  gMapScrollEnabled = 0;
}

void DestroyAllObjects() {
  DestroyAll(gObjectListA);
  DestroyAll(gObjectListB);
}

void ClearHitMarks() {
  if (gEnemySystemInstance == nullptr) return;
  for (const HitListEntry& entry : gEnemySystemInstance->targets) {
    entry.object->hitMark = 0;
    entry.rootOwner->hitMark = 0;
  }
}

bool CheckObjectsOverlap(const CEnemyGlobal* a, const CEnemyGlobal* b) {
  const plat::Vector3 pa = a->GetPosition(), pb = b->GetPosition();
  const auto apart = [](float d, float reach) { return !(d < reach); };
  const float dx = pa.x - pb.x, dy = pa.y - pb.y, dz = pa.z - pb.z;
  if (apart(dx < 0 ? -dx : dx, a->halfExtentX + b->halfExtentX)) return false;
  if (apart(dy < 0 ? -dy : dy, a->halfExtentY + b->halfExtentY)) return false;
  if (apart(dz < 0 ? -dz : dz, a->halfExtentZ + b->halfExtentZ)) return false;
  return true;
}

bool CheckBoxOverlap(const float minA[3], const float maxB[3], const float maxA[3], const float minB[3]) {
  for (int i = 0; i < 3; ++i) {
    if (!(minA[i] < maxB[i] && maxA[i] > minB[i])) return false;
  }
  return true;
}

bool IsInPlayArea(const CEnemyGlobal* object) {
  const plat::Vector3 p = object->GetPosition();
  const float minA[3] = {p.x - object->halfExtentX, p.y - object->halfExtentY, p.z - object->halfExtentZ};
  const float maxA[3] = {p.x + object->halfExtentX, p.y + object->halfExtentY, p.z + object->halfExtentZ};
  static constexpr float kFieldMin[3] = {-11.5f, -0.25f, -8.5f};
  static constexpr float kFieldMax[3] = {11.5f, 0.25f, 8.5f};
  return CheckBoxOverlap(minA, kFieldMax, maxA, kFieldMin);
}
