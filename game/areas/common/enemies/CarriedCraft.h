#pragma once
// The craft a medium enemy carries or lets loose (the carrier's docked craft
// with their beam turrets, the ring drones a destroyed drone pod releases):
// GEnemyP001 (GEnemyP001.h), made through this seam, which tests swap for a
// recorder.
#include "game/areas/contract/Objects.h"
#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;

class CarriedCraft {
 public:
  virtual ~CarriedCraft() = default;
  // A docked craft (with its turret) riding `carrier` at the offset in the
  // carrier's frame; it is linked to the carrier as parent and owner and
  // leaves once the carrier raises its stop word.
  virtual void DockedCraft(CEnemyGlobal* carrier, plat::Vector3 offset);
  // A free ring drone at the world position, keeping the velocity.
  virtual void RingDrone(plat::Vector3 position, plat::Vector3 velocity);
};

CarriedCraft& GetCarriedCraft();
// Null puts the default (which makes nothing) back. Returns the previous one.
CarriedCraft* SetCarriedCraft(CarriedCraft* craft);
