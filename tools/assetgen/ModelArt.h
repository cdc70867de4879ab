#pragma once
// Stand-in meshes: every ".x" the model tables name, as a simple recognisable
// form (fighter, turret, tank, battleship, boss hull, arm, hatch, shield,
// rock, sky dome, tunnel, ground plate ...) sized for the way the game places
// and scales it. The form follows from the file name; the sizes are in mesh
// units before the object's own scale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

enum class ModelFamily {
  Empty,        // the shared placeholder: one triangle without area
  PlayerPart,   // the player's body, waist, shoulders, arms and legs
  Silhouette,   // the whole player machine in one mesh (title, allies)
  Ring,         // flat rings and the ring arrow
  Fighter,      // small craft
  FlyingWing,   // broad-winged small craft
  Interceptor,  // small craft with forward-swept wings and twin booms
  Gunship,      // medium craft
  Turret,       // batteries and gun mounts
  TurretHull,   // a broad hull with two gun wells
  GunPlate,     // a plate that flips open with its gun on a pedestal
  Gun,          // a turning gun head with twin barrels
  Tank,         // tracked ground vehicles and tracks
  Battleship,   // long warships and carriers
  Formation,    // a flight of small craft in one mesh
  BossHull,     // boss and mid-boss main bodies
  Limb,         // arms, legs, claws, tails, pipes, joints
  Wing,         // wings and side bodies
  Hatch,        // hatches, lids, covers, mirrors
  Shield,       // shields
  Missile,      // missiles
  Rock,         // splinters, debris, rocks
  Crystal,      // pick-ups, free bits, cores
  Disc,         // spinning disc guards
  Dome,         // skies seen from inside
  Tube,         // tunnels and shafts seen from inside
  Planet,       // spheres seen from outside
  Plate,        // flat ground, water, clouds, decals
  Streak,       // thin lines: dust, lattice lines
  Terrain,      // ground tiles with structures: city, bases, walls, cliffs
  HullSegment,  // the fortress drum
  // Area 1's set pieces (ModelFleetArt.h).
  AllyCarrier,   // the carrier that launches the ship, with its hangar
  CarrierHatch,  // its side door
  CarrierArm,    // its arm joints (side = the joint, 1 to 3)
  EnemyCarrier,  // the enemy carrier with its deck and landing pads
  TubeColumn,    // the lattice tunnel before the boss
  NebulaBand,    // a sky of its own seen from inside: a band and a few clouds
  BossTwo,       // area 2's boss: its body, every part, the wrecked escort ship, its second claw and bit
  AreaThree,     // area 3's own meshes (ModelArea3Art.h)
  MidBoss03,     // area 3's two mid-bosses, every piece (ModelArea3MidBossArt.h)
  BossThree,     // area 3's boss: the ground unit, its parts and the flying unit (ModelBoss03Art.h)
  AreaFour,      // area 4's tiles, sea bases and mid-boss (ModelArea4Art.h)
  BossFour,      // area 4's boss: its body and every part (ModelBoss04Art.h)
  // Area 1's mid-boss and boss (ModelBossArt.h).
  MidBossBody,   // the violet hull with its eye and rails
  MidBossPod,    // a gold side pod
  BossBody,      // twin hulls with a channel between them
  BossCentre,    // the lance with its core, in the channel
  BossHatch,     // a plate over the channel's front, top or under
  BossFlap,      // a side flap along a hull's top edge
  BossArm,       // an orange gun pod
  BossArmHatch,  // the hatch on top of an arm
  BossBlock,     // an armour slab that breaks off
  // Area 5's scenery (ModelArea5Art.h).
  AreaFiveScenery,  // the tunnel, the shaft and the hall
  AreaFiveRobot,    // the robot mid-boss's pieces (ModelArea5RobotArt.h)
  // Area 4's medium enemies and satellite cannon (ModelArea4MediumArt.h).
  AreaFourMedium,
  LastBoss,  // the final boss's pieces and the black whirlpool (ModelLastBossArt.h)
  BossFive,  // area 5's boss, every piece of it (ModelBoss05Art.h)
};

struct ModelForm {
  ModelFamily family = ModelFamily::Empty;
  float size = 1.0f;  // the form's reach: its largest half extent, about
  int side = 0;       // -1 left (reaches to -x), +1 right, 0 centred
};

// How the stand-in for a mesh ("mesh\..." or the table's own name) is made.
ModelForm DescribeModel(std::string_view meshFile);

// The text ".x" for a mesh name.
std::vector<uint8_t> ModelBytes(std::string_view meshFile);

// Writes every mesh of the asset manifest below root; false when any write fails.
bool WriteModels(const std::string& root);

}  // namespace assetgen
