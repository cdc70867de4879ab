#include <algorithm>
#include <set>

#include "game/objects/Random.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using Links = ObjectWorld;

// Both sides of every link agree, and no chain loops.
void ExpectLinksConsistent(const std::set<CEnemyGlobal*>& live) {
  for (CEnemyGlobal* o : live) {
    for (const ObjectLink* link : {&o->ownerLink, &o->parentLink}) {
      ASSERT_EQ(link->holder, o);
      if (link->target != nullptr) {
        ASSERT_TRUE(live.count(link->target->holder)) << "link to a deleted object";
        int found = 0;
        for (const ObjectLink* child : link->target->children()) found += child == link ? 1 : 0;
        EXPECT_EQ(found, 1);
      }
      size_t walked = 0;
      const ObjectLink* previous = nullptr;
      for (const ObjectLink* child : link->children()) {
        ASSERT_TRUE(live.count(child->holder)) << "child list names a deleted object";
        EXPECT_EQ(child->target, link);
        EXPECT_EQ(child->prevSibling, previous);
        previous = child;
        ++walked;
      }
      EXPECT_EQ(walked, link->children().size());
      EXPECT_EQ(link->lastChild, previous);
    }
    size_t steps = 0;
    for (CEnemyGlobal* up = o; up != nullptr && steps <= live.size(); up = GetOwner(up)) ++steps;
    EXPECT_LE(steps, live.size()) << "owner loop";
    steps = 0;
    for (CEnemyGlobal* up = o; up != nullptr && steps <= live.size(); up = GetParent(up)) ++steps;
    EXPECT_LE(steps, live.size()) << "parent loop";
  }
}

TEST_F(Links, RandomSequencesKeepBothSidesInStep) {
  LcgRandom random;  // fixed seed: the same sequence every run
  std::vector<Probe*> objects;
  std::set<CEnemyGlobal*> live;
  std::vector<ObjectRef<Probe>> refs(8);
  const auto pick = [&] { return objects[static_cast<size_t>(random.Next()) % objects.size()]; };

  for (int step = 0; step < 4000; ++step) {
    while (objects.size() < 12) {
      objects.push_back(new Probe("p", static_cast<uint8_t>(random.Next() % 2)));
      live.insert(objects.back());
    }
    switch (random.Next() % 8) {
      case 0:
      case 1: {
        Probe* owner = pick();
        Probe* object = pick();
        // Loops are refused (and assert in debug builds), so the sequence avoids them.
        bool loop = false;
        for (CEnemyGlobal* up = owner; up != nullptr; up = GetOwner(up)) loop = loop || up == object;
        if (!loop) SetOwner(owner, object, random.Next() % 3);
        break;
      }
      case 2: {
        Probe* parent = pick();
        Probe* object = pick();
        bool loop = false;
        for (CEnemyGlobal* up = parent; up != nullptr; up = GetParent(up)) loop = loop || up == object;
        if (!loop) SetParent(object, parent);
        break;
      }
      case 3:
        DetachFromParent(pick());
        break;
      case 4:
        KillObject(pick());
        break;
      case 5:
        refs[static_cast<size_t>(random.Next()) % refs.size()] = pick();
        break;
      case 6: {  // the end of a pass
        DeleteDeadObjects();
        std::erase_if(objects, [&](Probe* p) {
          if (std::find(gObjectListA.begin(), gObjectListA.end(), p) != gObjectListA.end()) return false;
          if (std::find(gObjectListB.begin(), gObjectListB.end(), p) != gObjectListB.end()) return false;
          live.erase(p);
          return true;
        });
        break;
      }
      case 7: {  // a live object deleted outright, links and all (teardown does this)
        Probe* victim = pick();
        gObjectListA.remove(victim);
        gObjectListB.remove(victim);
        live.erase(victim);
        std::erase(objects, victim);
        victim->DeleteSelf();
        break;
      }
    }
    ExpectLinksConsistent(live);
    for (const ObjectRef<Probe>& ref : refs) {
      if (ref) {
        ASSERT_TRUE(live.count(ref.Get())) << "weak reference outlived its object";
      }
    }
    if (HasFailure()) return;
  }
}

TEST_F(Links, SetOwnerMovesTheObjectToItsNewOwner) {
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  auto* child = new Probe("child");
  ASSERT_TRUE(SetOwner(a, child, 1));
  ASSERT_TRUE(SetOwner(b, child, 0));
  EXPECT_TRUE(a->ownerLink.children().empty());
  ASSERT_EQ(b->ownerLink.children().size(), 1u);
  EXPECT_EQ(GetOwner(child), b);
  EXPECT_EQ(child->updateMode, 0);
}

TEST_F(Links, NullTargetsAndLoopsAreRefused) {
  auto* a = new Probe("a");
  auto* b = new Probe("b");
  auto* c = new Probe("c");
  ASSERT_TRUE(SetOwner(a, b, 1));
  ASSERT_TRUE(SetOwner(b, c, 1));
  ASSERT_TRUE(SetParent(b, a));
  // Debug builds stop at the assertion; release builds refuse and go on.
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetOwner(nullptr, a, 1)), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetOwner(a, nullptr, 1)), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetOwner(a, a, 1)), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetOwner(c, a, 1)), "");  // a -> b -> c -> a
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetParent(a, b)), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(SetParent(a, nullptr)), "");
  EXPECT_EQ(GetOwner(a), nullptr);
  EXPECT_EQ(GetParent(a), nullptr);
  EXPECT_EQ(a->updateMode, 2);
  EXPECT_EQ(GetRootOwner(c), a);
}

TEST_F(Links, KillingCutsOnlyTheDirectChildren) {
  auto* owner = new Probe("owner");
  auto* child = new Probe("child");
  auto* grandchild = new Probe("grandchild");
  SetOwner(owner, child, 1);
  SetOwner(child, grandchild, 1);
  KillObject(owner);
  KillObject(owner);  // harmless twice
  EXPECT_EQ(GetOwner(child), nullptr);
  EXPECT_EQ(GetOwner(grandchild), child);
  EXPECT_TRUE(owner->ownerLink.children().empty());
}

TEST_F(Links, WeakReferenceReadsNullOnceItsObjectIsDeleted) {
  auto* target = new Probe("target");
  ObjectRef<Probe> ref(target);
  ObjectRef<Probe> copy = ref;
  EXPECT_EQ(ref.Live(), target);
  KillObject(target);
  EXPECT_EQ(ref.Get(), target);  // still there until the end of the pass
  EXPECT_EQ(ref.Live(), nullptr);
  DeleteDeadObjects();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_FALSE(ref);
}

TEST_F(Links, DeletedOwnerLeavesFreeChildrenRunning) {
  auto* owner = new Probe("owner");
  auto* child = new Probe("child");
  SetOwner(owner, child, 2);
  SetParent(child, owner);
  KillObject(owner);
  UpdateObjects();
  UpdateObjects();
  EXPECT_EQ(child->moves, 2);
  EXPECT_EQ(GetOwner(child), nullptr);
  EXPECT_EQ(GetParent(child), nullptr);
  EXPECT_EQ(GetRootOwner(child), child);
}

}  // namespace
}  // namespace core_test
