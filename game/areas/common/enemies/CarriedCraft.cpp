/*
 * Makes docked craft and ring drones as GEnemyP001 objects through one replaceable maker, reached
 * by GetCarriedCraft and swapped by SetCarriedCraft.
 */
#include "game/areas/common/enemies/CarriedCraft.h"

#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/contract/Objects.h"

namespace {

CarriedCraft gNoCraft;
CarriedCraft* gCraft = &gNoCraft;

}  // namespace

void CarriedCraft::DockedCraft(CEnemyGlobal* carrier, plat::Vector3 offset) {
  new GEnemyP001(kCraftDocked, carrier, offset.x, offset.y, offset.z, 0.0f, 0.0f, 0.0f);
}

void CarriedCraft::RingDrone(plat::Vector3 position, plat::Vector3 velocity) {
  new GEnemyP001(kCraftRingDrone, nullptr, position.x, position.y, position.z, velocity.x, velocity.y, velocity.z);
}

CarriedCraft& GetCarriedCraft() { return *gCraft; }

CarriedCraft* SetCarriedCraft(CarriedCraft* craft) {
  CarriedCraft* previous = gCraft;
  // Null becomes the built-in default, so GetCarriedCraft can dereference gCraft untested; the
  // pointer is borrowed and must outlive its use.
  gCraft = craft != nullptr ? craft : &gNoCraft;
  return previous;
}
