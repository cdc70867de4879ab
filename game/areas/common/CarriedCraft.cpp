/*
 * Keeps the current carried-craft maker; at the start and after a null it is a do-nothing object,
 * so GetCarriedCraft always has a target.
 */
#include "game/areas/common/CarriedCraft.h"

namespace {

CarriedCraft gNoCraft;
CarriedCraft* gCraft = &gNoCraft;

}  // namespace

void CarriedCraft::DockedCraft(CEnemyGlobal*, plat::Vector3) {}
void CarriedCraft::RingDrone(plat::Vector3, plat::Vector3) {}

CarriedCraft& GetCarriedCraft() { return *gCraft; }

CarriedCraft* SetCarriedCraft(CarriedCraft* craft) {
  CarriedCraft* previous = gCraft;
  gCraft = craft != nullptr ? craft : &gNoCraft;
  return previous;
}
