#pragma once
// The two object lists and the once-per-frame pass over them: collision
// lists, collision responses, movement, death, drawing and deletion, under
// the pause and hit-stop rules. Update and draw order is creation order,
// list A first; replays depend on it.
#include <list>

#include "game/objects/PlayArea.h"
#include "game/system/HitList.h"
#include "game/system/PooledAllocator.h"

class CEnemyGlobal;
class CEnemySystem;

// Appending during the pass is safe: a new object is visited in the same
// pass when its list is not finished yet.
using ObjectList = std::list<CEnemyGlobal*, PooledAllocator<CEnemyGlobal*>>;

extern ObjectList gObjectListA;  // layer 0: everything that collides
extern ObjectList gObjectListB;  // layer 1: updated and drawn after A, never collides

void UpdateObjects();

void AddToHitterList(CEnemyGlobal* object, CEnemySystem* system);
// Only with half extent x above 0 and at least one hit word set.
void AddToTargetList(CEnemyGlobal* object, CEnemySystem* system);

void DeleteDeadObjects();

// Test seam: sees every dead object the pass deletes, just before it goes,
// with its record still whole (the tests' run totals count what was
// destroyed and what was dropped). Null: none. Returns the previous one.
// Nothing in the game installs one.
using DeletionWatch = void (*)(const CEnemyGlobal& object);
DeletionWatch SetDeletionWatch(DeletionWatch watch);
void KillAllObjects();
void DestroyAllObjects();
void ClearHitMarks();

// The entry of one object as the pass records it.
HitListEntry MakeHitListEntry(CEnemyGlobal* object);
