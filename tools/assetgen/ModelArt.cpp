#include "tools/assetgen/ModelArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/ModelArea3Art.h"
#include "tools/assetgen/ModelArea3MidBossArt.h"
#include "tools/assetgen/ModelArea4Art.h"
#include "tools/assetgen/ModelArea4MediumArt.h"
#include "tools/assetgen/ModelArea5Art.h"
#include "tools/assetgen/ModelArea5RobotArt.h"
#include "tools/assetgen/ModelBoss02Art.h"
#include "tools/assetgen/ModelBoss03Art.h"
#include "tools/assetgen/ModelBoss04Art.h"
#include "tools/assetgen/ModelBoss05Art.h"
#include "tools/assetgen/ModelBossArt.h"
#include "tools/assetgen/ModelFleetArt.h"
#include "tools/assetgen/ModelLastBossArt.h"
#include "tools/assetgen/ModelShapes.h"

namespace assetgen {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The table's name without the "mesh\" folder, lower case.
std::string Key(std::string_view meshFile) {
  std::string key = Lower(meshFile);
  if (key.rfind("mesh\\", 0) == 0) key.erase(0, 5);
  return key;
}

// The file name without folders and extension.
std::string Stem(const std::string& key) {
  const size_t slash = key.find_last_of('\\');
  std::string stem = slash == std::string::npos ? key : key.substr(slash + 1);
  if (stem.size() > 2 && stem.compare(stem.size() - 2, 2, ".x") == 0) stem.resize(stem.size() - 2);
  return stem;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Left and right parts are told apart by their names: "_l", "l_arm",
// "lwing", "armL", "scissors1L", "LArm" and the like.
int SideOf(const std::string& stem) {
  static const std::regex left(
      "(^|[_0-9])l($|[_0-9])|(^|[_0-9])l(wing|wng|bdy|hatch|_arm|_leg|_indirect|_hatch)|lm?arm|(arm|wing|scissors[0-9])"
      "l$");
  static const std::regex right(
      "(^|[_0-9])r($|[_0-9])|(^|[_0-9])r(wing|wng|bdy|hatch|_arm|_leg|_indeirect|_indirect|_hatch)|rm?arm|(arm|wing|"
      "scissors[0-9])r$");
  if (std::regex_search(stem, left)) return -1;
  if (std::regex_search(stem, right)) return 1;
  return 0;
}

uint32_t Seed(const std::string& key) {
  uint32_t h = 2166136261u;
  for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// A value in [lo, hi] fixed by the seed and a salt.
float Pick(uint32_t seed, uint32_t salt, float lo, float hi) {
  uint32_t h = seed ^ (salt * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return lo + (hi - lo) * static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

struct Rule {
  const char* part;  // a piece of the lower-case name
  ModelFamily family;
  float size;
};

// Sizes are in mesh units, before the object's own scale and its parent's:
// most craft are drawn at scale 1 to 3.5 and bosses at 2.5 to 8, so a world
// size of a few units needs a mesh of about one unit; parts hang in their
// parent's (already scaled) frame at offsets of a fraction of a unit.
// The area-5 machine hangs in a group at scale 16 (the shaft's own), and the
// opening shows it at 16 as well.
// First match wins, so the specific names come before the general ones.
constexpr Rule kRules[] = {
    {"system\\dummy.x", ModelFamily::Empty, 0.0f},
    {"player\\npc_body", ModelFamily::Silhouette, 1.2f},
    {"title\\machinesil", ModelFamily::Silhouette, 2.0f},
    {"player\\a_ring", ModelFamily::Ring, 0.55f},
    {"title\\circle", ModelFamily::Ring, 1.6f},
    {"player\\0", ModelFamily::PlayerPart, 1.2f},
    // Area 4's tiles, sea bases and mid-boss (ModelArea4Art.h).
    {"a04bg_city", ModelFamily::AreaFour, 1.0f},
    {"a04bg_wall", ModelFamily::AreaFour, 1.0f},
    {"a04bg_tnl", ModelFamily::AreaFour, 1.0f},
    {"a04bg_areab", ModelFamily::AreaFour, 1.0f},
    {"a04bg_hatch", ModelFamily::AreaFour, 1.0f},
    {"a04bg_base0", ModelFamily::AreaFour, 1.0f},
    {"mboss04\\a04mb", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04se0", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04me01", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04me05", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04tnk", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04tankm", ModelFamily::AreaFour, 1.0f},
    {"area04\\a04me02", ModelFamily::AreaFourMedium, 1.0f},
    {"area04\\a04me03", ModelFamily::AreaFourMedium, 1.0f},
    {"area04\\a04me04", ModelFamily::AreaFourMedium, 1.0f},
    {"mboss04_02\\satellite", ModelFamily::AreaFourMedium, 1.0f},
    // Area 5's boss, every piece of it (ModelBoss05Art.h).
    {"gs_kvr\\kv_", ModelFamily::BossFive, 1.0f},
    // Area 1's mid-boss (scale 2.5) and boss (scale 3, its parts in its frame).
    {"m_boss01body", ModelFamily::MidBossBody, 0.9f},
    {"m_boss01", ModelFamily::MidBossPod, 0.9f},
    {"gs_icerya_body_centerframe", ModelFamily::BossCentre, 0.6f},
    {"gs_icerya_body_hatchfront", ModelFamily::BossHatch, 0.4f},
    {"gs_icerya_body_", ModelFamily::BossFlap, 0.4f},
    {"gs_icerya_arm_hatch", ModelFamily::BossArmHatch, 0.2f},
    {"gs_icerya_arm", ModelFamily::BossArm, 0.6f},
    {"gs_icerya_sheld", ModelFamily::BossBlock, 0.6f},
    {"gs_icerya_body", ModelFamily::BossBody, 0.8f},
    // Area 3's craft of their own (ModelArea3Art.h).
    {"a03se08cstm", ModelFamily::AreaThree, 0.95f},
    {"a03me03", ModelFamily::AreaThree, 1.1f},
    {"mboss03\\a03_mb_", ModelFamily::MidBoss03, 1.0f},
    {"mboss03_02\\a03mb02", ModelFamily::MidBoss03, 1.0f},
    // Skies and tunnels, seen from inside (scales 16 to 64).
    {"bg\\a05_", ModelFamily::AreaFiveScenery, 2.4f},
    // Area 5's robot mid-boss, before the parts' general rules.
    {"gs_oh\\oh_", ModelFamily::AreaFiveRobot, 1.3f},
    // The final boss and its whirlpool (ModelLastBossArt.h).
    {"area05\\gs_as\\", ModelFamily::LastBoss, 1.0f},
    {"area05\\blackwhirlpool", ModelFamily::LastBoss, 1.0f},
    {"domenebula", ModelFamily::NebulaBand, 4.0f},
    // The day sky of areas 3 to 5 (scales 48 and 36) stands behind all the
    // scenery the haze leaves to be seen: at radius 4, area 4's city, 120
    // below the field, showed as a disc cut sharp where it passed through
    // the dome.
    {"a03bg_domesky", ModelFamily::Dome, 6.8f},
    {"dome", ModelFamily::Dome, 4.0f},
    {"tubesky", ModelFamily::Plate, 1.0f},
    {"bgtubecol", ModelFamily::TubeColumn, 3.5f},
    {"bgtubestar", ModelFamily::Tube, 4.0f},
    {"verticalshaft", ModelFamily::Tube, 4.0f},
    {"opening\\kv_bg", ModelFamily::Tube, 4.0f},
    {"tnlinside", ModelFamily::Tube, 4.0f},
    {"earth_plane", ModelFamily::Plate, 4.0f},
    {"earth\\earth", ModelFamily::Planet, 1.0f},
    // Flat pieces.
    {"a03bg_water", ModelFamily::Plate, 9.0f},
    {"groundcloud", ModelFamily::Plate, 1.0f},
    {"ground02", ModelFamily::Plate, 2.0f},
    {"burnmark", ModelFamily::Plate, 0.6f},
    {"_shadow", ModelFamily::Plate, 0.9f},
    {"blackwhirlpool", ModelFamily::Plate, 1.0f},
    {"a01_bg002", ModelFamily::Plate, 2.0f},
    {"base02onsea", ModelFamily::Ring, 2.6f},
    {"stardust", ModelFamily::Streak, 1.0f},
    {"tutorial\\grid", ModelFamily::Streak, 10.0f},
    // Ground tiles (scale 15, laid 120 apart) and scenery structures.
    {"city01", ModelFamily::Terrain, 4.0f},
    {"areab0", ModelFamily::Terrain, 4.0f},
    {"tnlent", ModelFamily::Terrain, 4.0f},
    {"tnlext", ModelFamily::Terrain, 4.0f},
    {"a04bg_wall", ModelFamily::Terrain, 2.0f},
    {"a03bg_cliff", ModelFamily::AreaThree, 4.5f},
    {"cliff", ModelFamily::Terrain, 4.0f},
    {"base01onsea", ModelFamily::Terrain, 2.5f},
    {"zolbase001", ModelFamily::HullSegment, 3.2f},
    {"bigrock", ModelFamily::Rock, 2.0f},
    {"bgrrock", ModelFamily::Rock, 1.27f},  // its hit boxes: 7.6 x 4 x 5.6 at scale 6
    // Area 2's boss, every part of it (ModelBoss02Art.h).
    {"gs_healio", ModelFamily::BossTwo, 1.0f},
    {"gs_bit", ModelFamily::BossTwo, 1.0f},
    // Area 4's boss, every part of it (ModelBoss04Art.h).
    {"gs_so\\so_", ModelFamily::BossFour, 1.0f},
    // Area 3's boss, both units (ModelBoss03Art.h).
    {"gs_ilyas", ModelFamily::BossThree, 1.0f},
    {"gs_ambrosia", ModelFamily::BossThree, 1.0f},
    // Ships. Area 1's enemy ships are drawn turned round: noses along +z. The
    // enemy carrier (the fleet's and the medium enemy's): hull, deck, pads,
    // gun sponsons, engines. The fleet ship (scale 20, 60 below its line's
    // holder) climbs past the play camera with the line: 40 long, its stern
    // stays out of the camera's view of the field.
    {"enemyshipfleet", ModelFamily::Battleship, 1.0f},
    {"enemyship01", ModelFamily::EnemyCarrier, 2.7f},
    {"fleet", ModelFamily::Formation, 2.0f},
    {"formation", ModelFamily::Formation, 3.0f},
    // Area 2's craft and its armoured carrier share one hull (scales 0.5 and 1).
    {"a02_seform01", ModelFamily::Fighter, 1.4f},
    {"seform", ModelFamily::Formation, 2.5f},
    {"battleshipbat", ModelFamily::Turret, 0.3f},
    {"battleshipmain", ModelFamily::Battleship, 1.9f},
    {"bgenemybattleship", ModelFamily::Battleship, 2.0f},
    {"bship", ModelFamily::Battleship, 1.0f},
    {"mobbtsp", ModelFamily::Battleship, 0.8f},
    {"allyship02_body", ModelFamily::AllyCarrier, 4.4f},
    {"allyship02_hatch", ModelFamily::CarrierHatch, 0.95f},
    {"allyship02_arm", ModelFamily::CarrierArm, 0.7f},
    {"allyship01", ModelFamily::Fighter, 1.0f},
    // Small things.
    {"missile0", ModelFamily::Missile, 0.5f},
    {"splinter_rock", ModelFamily::Rock, 0.4f},
    {"splinter", ModelFamily::Rock, 0.3f},
    {"area02\\debris", ModelFamily::Rock, 1.0f},
    {"debris", ModelFamily::Rock, 0.5f},
    {"item01", ModelFamily::Crystal, 0.7f},
    {"as_bit", ModelFamily::Crystal, 0.3f},
    {"bit.x", ModelFamily::Crystal, 0.45f},
    {"kv_core", ModelFamily::Crystal, 0.15f},
    // The fortress's cores: the top's hit box is 4 units across.
    {"zolcoretop", ModelFamily::Crystal, 1.6f},
    {"zolcorebottom", ModelFamily::Crystal, 1.4f},
    // Ground vehicles and guns.
    {"caterpillar", ModelFamily::Tank, 0.5f},
    {"tnk_base", ModelFamily::Tank, 0.7f},
    {"tankm", ModelFamily::Tank, 0.8f},
    {"tnk_bat", ModelFamily::Turret, 0.5f},
    {"minibattery", ModelFamily::Turret, 0.25f},
    {"missilehatch", ModelFamily::Hatch, 0.3f},
    {"coverlid", ModelFamily::Hatch, 0.3f},
    {"coverbottom", ModelFamily::Hatch, 0.3f},
    {"corecover", ModelFamily::Hatch, 0.6f},
    // The fortress's guns: a square battery spans its four hit boxes (3.5
    // units), a roll battery its box (1.6), round a hub of radius 1.
    {"zolsquarebatterty", ModelFamily::Turret, 0.9f},
    {"zolrollbatterycore", ModelFamily::TurretHull, 0.6f},
    {"zolrollbatterybattery", ModelFamily::Turret, 0.6f},
    {"zol", ModelFamily::Turret, 0.3f},
    {"rollbat", ModelFamily::Turret, 0.8f},
    {"a01_se011", ModelFamily::Turret, 0.8f},
    // The twin gun's platform (scale 1.5): the gun above sits half a unit
    // over its middle, its base reaching down to 0.1.
    {"a01_se012", ModelFamily::Turret, 1.0f},
    {"hidebattery", ModelFamily::Turret, 0.3f},
    {"missile_battery", ModelFamily::Turret, 0.4f},
    {"bat_", ModelFamily::Turret, 0.3f},
    {"_sbat", ModelFamily::Turret, 0.25f},
    {"a02me02_btry", ModelFamily::Turret, 0.15f},
    {"btry", ModelFamily::Turret, 0.3f},
    {"me03_bat", ModelFamily::Turret, 0.2f},
    {"bladebat", ModelFamily::Turret, 0.3f},
    // Parts of bosses and medium craft.
    {"_l_hatch", ModelFamily::Hatch, 0.35f},
    {"_r_hatch", ModelFamily::Hatch, 0.35f},
    {"a04me02_hatch", ModelFamily::Hatch, 0.35f},
    {"hatch", ModelFamily::Hatch, 0.5f},
    {"mishat", ModelFamily::Hatch, 0.4f},
    {"_hat_", ModelFamily::Hatch, 0.4f},
    {"_front", ModelFamily::Hatch, 0.6f},
    {"mirror", ModelFamily::Hatch, 0.8f},
    {"oh_shield", ModelFamily::Shield, 0.6f},
    {"kv_headshield", ModelFamily::Shield, 0.25f},
    {"kv_head", ModelFamily::BossHull, 0.2f},
    {"kv_leg", ModelFamily::Limb, 0.4f},
    {"kv_pipe", ModelFamily::Limb, 0.5f},
    {"oh_waist", ModelFamily::BossHull, 0.6f},
    {"sheld", ModelFamily::Shield, 0.8f},
    {"shield", ModelFamily::Shield, 0.5f},
    {"_sld_", ModelFamily::Shield, 0.6f},
    {"me02_lwing", ModelFamily::Wing, 0.5f},
    {"me02_rwing", ModelFamily::Wing, 0.5f},
    {"wing", ModelFamily::Wing, 0.6f},
    {"wng", ModelFamily::Wing, 0.6f},
    {"_lbdy", ModelFamily::Wing, 0.75f},
    {"_rbdy", ModelFamily::Wing, 0.75f},
    {"_body_l", ModelFamily::Wing, 0.75f},
    {"_body_r", ModelFamily::Wing, 0.75f},
    {"_bnr_", ModelFamily::Limb, 0.5f},
    {"me003_l", ModelFamily::Limb, 2.3f},
    {"me003_r", ModelFamily::Limb, 2.3f},
    // The turret carrier (scale 3): its gun wells sit 0.75 out, its mounts
    // carry the gun 0.2 up, and the muzzle is 0.6 along the barrel.
    {"a01_me001_001_001", ModelFamily::Gun, 0.6f},
    {"a01_me001_001", ModelFamily::GunPlate, 0.3f},
    {"a01_me001", ModelFamily::TurretHull, 1.15f},
    {"a02me03_joint", ModelFamily::Crystal, 0.25f},
    {"a02me03_head", ModelFamily::Gunship, 0.5f},
    // The serpent's armoured bodies, apart from its head and joints.
    {"a02me03_body", ModelFamily::BossHull, 0.5f},
    {"a02me03", ModelFamily::Gunship, 0.45f},
    {"a04mblm", ModelFamily::Limb, 0.7f},
    {"a04mbrm", ModelFamily::Limb, 0.7f},
    {"a04mbl", ModelFamily::Limb, 1.4f},
    {"a04mbr", ModelFamily::Limb, 1.4f},
    {"blade", ModelFamily::Limb, 1.0f},
    {"claw", ModelFamily::Limb, 0.8f},
    {"_clw", ModelFamily::Limb, 0.8f},
    {"anchor", ModelFamily::Limb, 0.7f},
    {"scissors", ModelFamily::Limb, 0.7f},
    {"tail", ModelFamily::Limb, 0.8f},
    {"pipe", ModelFamily::Limb, 1.0f},
    {"indirect", ModelFamily::Limb, 0.6f},
    {"_hnd_", ModelFamily::Limb, 0.3f},
    {"as_arm", ModelFamily::Limb, 0.3f},
    {"_leg", ModelFamily::Limb, 0.8f},
    {"arm", ModelFamily::Limb, 0.8f},
    {"_waist", ModelFamily::BossHull, 0.8f},
    {"_head", ModelFamily::BossHull, 0.5f},
    {"so_rear", ModelFamily::BossHull, 0.6f},
    {"centerframe", ModelFamily::BossHull, 0.6f},
    {"satellite_main", ModelFamily::BossHull, 1.0f},
    {"oh_body", ModelFamily::BossHull, 0.8f},
    {"kv_main", ModelFamily::BossHull, 0.6f},
    {"gs_", ModelFamily::BossHull, 0.8f},
    {"mboss", ModelFamily::BossHull, 0.8f},
    // Craft, medium before small.
    {"me003_body", ModelFamily::Gunship, 1.35f},
    {"a01_me004", ModelFamily::Disc, 1.0f},
    {"a04me01_body", ModelFamily::Gunship, 0.7f},
    {"me0", ModelFamily::Gunship, 0.55f},
    // Area 1's small craft fly nose first along their heading (+z before the
    // yaw), scaled 1 to 2.1.
    {"a01_se005", ModelFamily::FlyingWing, 0.6f},
    {"a01_se007", ModelFamily::Interceptor, 0.8f},
    {"a02_se006", ModelFamily::Fighter, 1.0f},
    {"se0", ModelFamily::Fighter, 0.8f},
};

// ---------------------------------------------------------------------------
// Forms. Each is built at unit size around the origin and placed by the
// shaper; craft point their nose along +z before placement.

// Shapes along z are placed with this sign: enemies come down the screen, so
// their noses point to -z; the player and its allies fly up, to +z.
void Place(Shaper& s, float size, float noseZ, const XVector3& offset = {0, 0, 0}) {
  s.SetPlacement({size, size, size * noseZ}, offset);
}

// Simple craft leave out the canopy and the nozzles (for flights of many).
void Fighter(Shaper& s, uint32_t seed, bool simple = false) {
  const float span = Pick(seed, 1, 0.75f, 0.95f);
  const float sweep = Pick(seed, 2, 0.1f, 0.35f);
  s.Taper(0, 0, -0.85f, 0.35f, 0.2f, 0.14f, 0.14f, 0.11f);
  s.Taper(0, 0, 0.35f, 1.0f, 0.14f, 0.11f, 0.02f, 0.02f, -0.03f);
  if (!simple) s.Ellipsoid({0, 0.13f, 0.2f}, {0.08f, 0.07f, 0.2f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.12f, -0.6f, 0.2f, side * span, -0.6f - sweep, -0.4f - sweep, 0.06f);
    if (!simple) s.Frustum({side * 0.1f, 0, -0.85f}, {side * 0.1f, 0, -1.0f}, 0.08f, 0.06f, 8, true);
  }
  s.Box({0, 0.2f, -0.68f}, {0.02f, 0.12f, 0.15f});
}

// A manta: a short pod and a broad wing swept back to upturned tips.
void FlyingWing(Shaper& s) {
  s.Taper(0, 0, -0.55f, 0.35f, 0.16f, 0.1f, 0.12f, 0.07f);
  s.Taper(0, 0, 0.35f, 0.75f, 0.12f, 0.07f, 0.02f, 0.02f, -0.02f);
  s.Ellipsoid({0, 0.08f, 0.1f}, {0.09f, 0.06f, 0.2f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.12f, -0.5f, 0.4f, side * 1.0f, -0.6f, -0.35f, 0.07f);
    s.Box({side * 0.98f, 0.1f, -0.48f}, {0.025f, 0.12f, 0.12f});
  }
}

// Forward-swept wings on a slim body, two tail booms and a gun under the nose.
void Interceptor(Shaper& s, uint32_t dark) {
  s.Taper(0, 0, -0.7f, 0.4f, 0.13f, 0.11f, 0.1f, 0.09f);
  s.Taper(0, 0, 0.4f, 1.0f, 0.1f, 0.09f, 0.02f, 0.02f, -0.02f);
  s.Ellipsoid({0, 0.1f, 0.3f}, {0.07f, 0.06f, 0.18f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.1f, -0.35f, 0.05f, side * 0.85f, -0.05f, 0.2f, 0.05f);
    s.Frustum({side * 0.3f, 0, -0.95f}, {side * 0.3f, 0, 0.1f}, 0.05f, 0.05f, 8, true);
    s.Box({side * 0.3f, 0.12f, -0.85f}, {0.015f, 0.1f, 0.1f});
  }
  s.Box({0, 0, -0.85f}, {0.32f, 0.02f, 0.06f});
  s.SetMaterial(dark);
  s.Frustum({0, -0.12f, 0.2f}, {0, -0.12f, 0.9f}, 0.03f, 0.025f, 6, true);
}

// The turret carrier's hull, nose along +z: a broad armoured body with a
// raised bridge, two gun wells out on its flanks (open at the top, where
// the mounts close them) and two engines at the stern.
void TurretHull(Shaper& s, uint32_t dark) {
  s.Taper(0, 0, -0.6f, 0.45f, 0.45f, 0.18f, 0.4f, 0.16f);
  s.Taper(0, 0, 0.45f, 0.85f, 0.4f, 0.16f, 0.12f, 0.08f, -0.04f);
  s.Taper(0, 0.16f, -0.4f, 0.25f, 0.2f, 0.08f, 0.14f, 0.06f, 0.02f);
  s.Box({0, 0.3f, -0.25f}, {0.08f, 0.06f, 0.1f});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.75f;
    // The well, deep enough to hide the gun hanging under its closed mount:
    // a floor and four walls around the mount's place.
    s.Box({x, -0.56f, -0.15f}, {0.34f, 0.04f, 0.36f});
    s.Box({x + side * 0.33f, -0.26f, -0.15f}, {0.04f, 0.3f, 0.36f});
    s.Box({x - side * 0.33f, -0.26f, -0.15f}, {0.04f, 0.3f, 0.36f});
    s.Box({x, -0.26f, 0.19f}, {0.34f, 0.3f, 0.04f});
    s.Box({x, -0.26f, -0.49f}, {0.34f, 0.3f, 0.04f});
    // The strut that joins it to the body, and an engine.
    s.Box({side * 0.42f, -0.1f, -0.15f}, {0.06f, 0.1f, 0.25f});
    s.Frustum({side * 0.38f, 0, -0.45f}, {side * 0.38f, 0, -0.7f}, 0.1f, 0.08f, 10, true);
  }
  s.SetMaterial(dark);
  for (float side : {-1.0f, 1.0f})
    s.Frustum({side * 0.38f, 0, -0.7f}, {side * 0.38f, 0, -0.74f}, 0.07f, 0.07f, 10, true);
}

// A square plate hinged on its x axis, the gun's pedestal on its face (+y).
void GunPlate(Shaper& s, uint32_t dark) {
  s.Box({0, 0, 0}, {0.29f, 0.025f, 0.32f});
  s.Box({0, -0.035f, 0}, {0.22f, 0.012f, 0.25f});
  s.Frustum({0, 0.02f, 0}, {0, 0.2f, 0}, 0.12f, 0.09f, 10, true);
  s.SetMaterial(dark);
  s.Frustum({-0.3f, 0, 0}, {0.3f, 0, 0}, 0.03f, 0.03f, 8, true);
}

// A gun head on a short neck, twin barrels along +z ending where the muzzle
// sits (0.2 up, 0.6 forward).
void Gun(Shaper& s, uint32_t dark) {
  s.Frustum({0, 0, 0}, {0, 0.14f, 0}, 0.1f, 0.09f, 10, true);
  s.Ellipsoid({0, 0.2f, 0.02f}, {0.13f, 0.09f, 0.16f}, 10, 5);
  s.SetMaterial(dark);
  for (float x : {-0.05f, 0.05f}) s.Frustum({x, 0.2f, 0.1f}, {x, 0.2f, 0.6f}, 0.028f, 0.022f, 8, true);
}

void Gunship(Shaper& s, uint32_t seed) {
  const float pod = Pick(seed, 3, 0.55f, 0.75f);
  s.Taper(0, 0, -0.8f, 0.5f, 0.35f, 0.25f, 0.25f, 0.18f);
  s.Taper(0, 0, 0.5f, 1.0f, 0.25f, 0.18f, 0.08f, 0.06f, -0.04f);
  s.Ellipsoid({0, 0.26f, 0.05f}, {0.2f, 0.12f, 0.3f}, 10, 5);
  for (float side : {-1.0f, 1.0f}) {
    s.Box({side * pod * 0.6f, 0, -0.15f}, {pod * 0.35f, 0.05f, 0.25f});
    s.Frustum({side * pod, 0, -0.75f}, {side * pod, 0, 0.55f}, 0.2f, 0.2f, 10, true);
    s.Frustum({side * pod, 0, 0.55f}, {side * pod, 0, 0.85f}, 0.2f, 0.0f, 10, false);
  }
}

// Area 1's slow platform that carries a twin gun: a flat octagonal deck
// whose top (0.1 up) is the gun's seat, a keel under it, four hover pods at
// its corners and a prow towards -z, the way it drifts down the field.
void GunPlatform(Shaper& s, uint32_t dark) {
  s.Frustum({0, -0.12f, 0}, {0, 0.1f, 0}, 1.15f, 1.0f, 8, true);
  s.Frustum({0, 0.1f, 0}, {0, 0.14f, 0}, 0.8f, 0.76f, 16, true);
  s.Frustum({0, -0.12f, 0}, {0, -0.45f, 0}, 0.75f, 0.35f, 8, true);
  s.Taper(0, -0.02f, -0.6f, -1.45f, 0.4f, 0.1f, 0.08f, 0.05f);
  for (float x : {-1.0f, 1.0f}) {
    s.Box({x * 0.95f, 0.16f, 0.0f}, {0.04f, 0.06f, 0.35f});
  }
  s.SetMaterial(dark);
  for (float x : {-0.8f, 0.8f}) {
    for (float z : {-0.8f, 0.8f}) {
      s.Ellipsoid({x, -0.2f, z}, {0.22f, 0.14f, 0.22f}, 10, 5);
      s.Frustum({x, -0.3f, z}, {x, -0.5f, z}, 0.14f, 0.18f, 8, true);
    }
  }
}

// A gun mount with its barrels along +z.
void Turret(Shaper& s, uint32_t seed) {
  const int barrels = Pick(seed, 4, 0.0f, 1.0f) < 0.5f ? 1 : 2;
  s.Frustum({0, -0.5f, 0}, {0, -0.15f, 0}, 0.9f, 0.75f, 12, true);
  s.Ellipsoid({0, -0.15f, 0}, {0.6f, 0.45f, 0.6f}, 12, 6);
  for (int b = 0; b < barrels; ++b) {
    const float x = barrels == 1 ? 0.0f : (b == 0 ? -0.16f : 0.16f);
    s.Frustum({x, 0.05f, 0.3f}, {x, 0.05f, 1.0f}, 0.08f, 0.06f, 8, true);
  }
}

void Tracks(Shaper& s, float x) {
  s.Box({x, -0.25f, 0}, {0.15f, 0.2f, 0.8f});
  for (float z : {-0.8f, 0.8f}) s.Frustum({x - 0.15f, -0.25f, z}, {x + 0.15f, -0.25f, z}, 0.2f, 0.2f, 8, true);
}

void Tank(Shaper& s, const std::string& stem) {
  if (Has(stem, "caterpillar")) {
    Tracks(s, 0);
    return;
  }
  s.Taper(0, -0.1f, -0.85f, 0.85f, 0.5f, 0.2f, 0.45f, 0.15f, -0.03f);
  for (float x : {-0.65f, 0.65f}) Tracks(s, x);
  if (Has(stem, "base")) return;  // the gun is a separate model
  s.Ellipsoid({0, 0.15f, 0.1f}, {0.35f, 0.18f, 0.4f}, 10, 5);
  s.Frustum({0, 0.18f, 0.35f}, {0, 0.18f, 1.0f}, 0.06f, 0.05f, 8, true);
}

// The beam is a fraction of the length: wide enough for the batteries that
// ride on the deck edges (at 0.68 of a 1.9 hull) and the carriers' side boxes.
void Battleship(Shaper& s, uint32_t seed) {
  const float beam = Pick(seed, 5, 0.26f, 0.32f);
  s.Taper(0, 0, -1.0f, 0.55f, beam, 0.12f, beam, 0.12f);
  s.Taper(0, 0, 0.55f, 1.0f, beam, 0.12f, 0.02f, 0.08f, 0.02f);
  s.Box({0, 0.14f, -0.15f}, {beam * 0.7f, 0.03f, 0.55f});
  s.Taper(0, 0.24f, -0.45f, -0.15f, 0.08f, 0.08f, 0.06f, 0.06f, 0.02f);
  s.Box({0, 0.36f, -0.35f}, {0.01f, 0.06f, 0.01f});
  for (float z : {0.15f, 0.4f, -0.65f}) {
    s.Frustum({0, 0.17f, z}, {0, 0.23f, z}, 0.07f, 0.06f, 8, true);
    const float dir = z < 0 ? -1.0f : 1.0f;
    s.Frustum({0, 0.2f, z + dir * 0.05f}, {0, 0.2f, z + dir * 0.2f}, 0.015f, 0.015f, 6, true);
  }
  for (float x : {-0.1f, 0.0f, 0.1f}) s.Frustum({x, 0, -1.0f}, {x, 0, -1.05f}, 0.05f, 0.04f, 8, true);
}

void Formation(Shaper& s, float size, uint32_t seed) {
  // A loose V of five craft, the leader ahead.
  const XVector3 at[5] = {{0, 0, 0.6f}, {-0.45f, 0, 0.15f}, {0.45f, 0, 0.15f}, {-0.8f, 0, -0.35f}, {0.8f, 0, -0.35f}};
  for (int i = 0; i < 5; ++i) {
    Place(s, size * 0.22f, -1.0f, at[i] * size);
    Fighter(s, seed + static_cast<uint32_t>(i), true);
  }
}

void BossHull(Shaper& s, uint32_t seed) {
  const float wide = Pick(seed, 6, 0.6f, 0.8f);
  s.Ellipsoid({0, 0, 0}, {0.55f, 0.35f, 0.8f}, 14, 7);
  s.Taper(0, 0.22f, -0.7f, 0.6f, 0.35f, 0.1f, 0.2f, 0.08f);
  s.Taper(0, 0, 0.6f, 1.0f, 0.3f, 0.2f, 0.05f, 0.05f, -0.05f);
  for (float side : {-1.0f, 1.0f}) {
    s.Box({side * wide, 0, -0.15f}, {0.25f, 0.22f, 0.55f});
    s.Frustum({side * wide, 0, -0.7f}, {side * wide, 0, -0.95f}, 0.15f, 0.12f, 10, true);
  }
  s.Frustum({0, 0, -0.8f}, {0, 0, -1.0f}, 0.22f, 0.18f, 12, true);
}

// An arm or leg hanging from its joint at the origin and reaching along +z.
void Limb(Shaper& s, const std::string& stem) {
  s.Ellipsoid({0, 0, 0}, {0.2f, 0.2f, 0.2f}, 8, 4);
  s.Taper(0, 0, 0.0f, 0.7f, 0.14f, 0.14f, 0.1f, 0.11f);
  if (Has(stem, "pipe") || Has(stem, "tail") || Has(stem, "leg") || Has(stem, "indirect") || Has(stem, "bnr")) {
    s.Frustum({0, 0, 0.7f}, {0, 0, 1.0f}, 0.12f, 0.08f, 8, true);
    return;
  }
  if (Has(stem, "blade")) {
    s.Taper(0, 0, 0.7f, 1.0f, 0.03f, 0.12f, 0.01f, 0.02f);
    return;
  }
  // Claw or hand: two fingers.
  for (float side : {-1.0f, 1.0f}) s.Taper(side * 0.08f, 0, 0.7f, 1.0f, 0.04f, 0.07f, 0.02f, 0.03f);
}

// --- Area 1's medium enemy: one class, several bodies. They are built in
// the enemy's own units (its boxes, emitters and flames are placed in them),
// nose along +z: each turns to face down the field itself.

// The gunship: a fuselage on swept wings, two nacelles ending where its
// flames burn (0.19 either side, 0.6 back) and fins on the wing tips.
void MediumGunship(Shaper& s) {
  s.Taper(0, 0, -0.55f, 0.35f, 0.14f, 0.1f, 0.1f, 0.08f);
  s.Taper(0, 0, 0.35f, 0.72f, 0.1f, 0.08f, 0.02f, 0.02f, -0.02f);
  s.Ellipsoid({0, 0.1f, 0.15f}, {0.06f, 0.05f, 0.14f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.12f, -0.35f, 0.15f, side * 0.62f, -0.52f, -0.32f, 0.05f);
    s.Frustum({side * 0.19f, 0, -0.6f}, {side * 0.19f, 0, 0.05f}, 0.07f, 0.06f, 8, true);
    s.Box({side * 0.6f, 0.06f, -0.42f}, {0.015f, 0.07f, 0.08f});
  }
}

// The sweeping gunship: twin booms under a straight wing, a short centre
// pod and a tail plane joining the booms.
void TwinBoomGunship(Shaper& s) {
  for (float side : {-1.0f, 1.0f}) {
    s.Taper(side * 0.19f, 0, -0.6f, 0.35f, 0.08f, 0.08f, 0.06f, 0.06f);
    s.Frustum({side * 0.19f, 0, 0.35f}, {side * 0.19f, 0, 0.58f}, 0.06f, 0.0f, 8, false);
    s.Wing(0.02f, side * 0.25f, -0.22f, 0.08f, side * 0.72f, -0.16f, 0.0f, 0.04f);
    s.Box({side * 0.19f, 0.13f, -0.5f}, {0.015f, 0.09f, 0.09f});
  }
  s.Wing(0.02f, -0.25f, -0.22f, 0.08f, 0.25f, -0.22f, 0.08f, 0.04f);
  s.Taper(0, 0.03f, -0.3f, 0.3f, 0.09f, 0.07f, 0.06f, 0.05f);
  s.Ellipsoid({0, 0.1f, 0.05f}, {0.05f, 0.045f, 0.12f}, 8, 4);
  s.Box({0, 0.1f, -0.56f}, {0.24f, 0.015f, 0.06f});
}

// The platform's body: a long spine with the shoulder block the arms hang
// on at its middle, the engine at the tail (1.2 back) and a gun in the nose.
void PlatformBody(Shaper& s) {
  s.Taper(0, 0, -1.15f, 0.9f, 0.3f, 0.16f, 0.22f, 0.12f);
  s.Taper(0, 0, 0.9f, 1.3f, 0.22f, 0.12f, 0.06f, 0.05f, -0.03f);
  s.Box({0, 0, -0.2f}, {0.34f, 0.2f, 0.3f});
  s.Box({0, 0.22f, -0.7f}, {0.02f, 0.1f, 0.3f});
  s.Frustum({0, 0, -1.15f}, {0, 0, -1.3f}, 0.14f, 0.11f, 10, true);
  s.Frustum({0, 0.05f, 0.95f}, {0, 0.05f, 1.35f}, 0.04f, 0.03f, 6, true);
}

// An arm segment of the platform reaching out to its side along the line of
// its hit boxes (0.2 back of the body's middle): the inner one from the
// shoulder to the elbow, the outer one from the elbow to a gun that points
// forward to where the laser leaves.
void PlatformArm(Shaper& s, int side, bool outer) {
  const float d = side < 0 ? -1.0f : 1.0f;
  constexpr float z = -0.2f;
  if (!outer) {
    s.Ellipsoid({d * 0.25f, 0, z}, {0.16f, 0.16f, 0.16f}, 8, 4);
    s.Frustum({d * 0.25f, 0, z}, {d * 1.35f, 0, z}, 0.12f, 0.1f, 8, true);
    s.Box({d * 0.8f, 0.1f, z}, {0.4f, 0.02f, 0.06f});
    return;
  }
  s.Ellipsoid({d * 1.35f, 0, z}, {0.13f, 0.13f, 0.13f}, 8, 4);
  s.Frustum({d * 1.35f, 0, z}, {d * 2.2f, 0, z}, 0.11f, 0.1f, 8, true);
  s.Box({d * 2.2f, 0, z}, {0.12f, 0.12f, 0.16f});
  s.Frustum({d * 2.2f, 0, z + 0.15f}, {d * 2.2f, 0, 0.75f}, 0.05f, 0.04f, 8, true);
}

// The disc guard: a rimmed wheel with four spokes, a hub and four spikes on
// the rim, so its spin shows whichever way it turns.
void DiscGuard(Shaper& s, float size) {
  const float outer = 0.85f * size, inner = 0.6f * size, half = 0.07f * size;
  s.Frustum({0, -half, 0}, {0, half, 0}, outer, outer, 24, false);
  s.Frustum({0, -half, 0}, {0, half, 0}, inner, inner, 24, false, true);
  s.Annulus({0, half, 0}, {0, 0, 1}, {1, 0, 0}, inner, outer, 24, false);
  s.Annulus({0, -half, 0}, {1, 0, 0}, {0, 0, 1}, inner, outer, 24, false);
  s.Ellipsoid({0, 0, 0}, {0.22f * size, 0.13f * size, 0.22f * size}, 10, 5);
  for (float d : {-1.0f, 1.0f}) {
    s.Box({d * 0.4f * size, 0, 0}, {0.2f * size, 0.04f * size, 0.05f * size});
    s.Box({0, 0, d * 0.4f * size}, {0.05f * size, 0.04f * size, 0.2f * size});
    s.Frustum({d * outer, 0, 0}, {d * size, 0, 0}, 0.08f * size, 0.0f, 8, false);
    s.Frustum({0, 0, d * outer}, {0, 0, d * size}, 0.08f * size, 0.0f, 8, false);
  }
}

// --- Area 2's enemies, nose along +z: each turns to its heading itself.

// The gunship: a slim fuselage with a gun under the nose, wings swept back
// from the middle and two engines at the tail, where its flames burn (0.2
// either side, 0.9 back).
void AreaTwoGunship(Shaper& s, uint32_t dark) {
  s.Taper(0, 0, -0.8f, 0.35f, 0.16f, 0.12f, 0.12f, 0.1f);
  s.Taper(0, 0, 0.35f, 0.95f, 0.12f, 0.1f, 0.02f, 0.03f, -0.02f);
  s.Ellipsoid({0, 0.12f, 0.2f}, {0.07f, 0.06f, 0.2f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.12f, -0.55f, 0.15f, side * 0.8f, -0.75f, -0.45f, 0.05f);
    s.Box({side * 0.78f, 0.05f, -0.6f}, {0.02f, 0.1f, 0.12f});
    s.Frustum({side * 0.2f, 0, -0.9f}, {side * 0.2f, 0, -0.2f}, 0.08f, 0.07f, 8, true);
  }
  s.SetMaterial(dark);
  s.Frustum({0, -0.12f, 0.1f}, {0, -0.12f, 0.85f}, 0.035f, 0.03f, 6, true);
}

// The craft's hull: an arrowhead of armour plates over a short body, side
// blisters and one engine; at twice the size it is the armoured carrier.
void ArmouredCraft(Shaper& s, uint32_t dark) {
  s.Hull({{{-0.75f, -0.08f, -0.6f},
           {0.75f, -0.08f, -0.6f},
           {-0.75f, 0.06f, -0.6f},
           {0.75f, 0.06f, -0.6f},
           {-0.06f, -0.06f, 1.0f},
           {0.06f, -0.06f, 1.0f},
           {-0.06f, 0.04f, 1.0f},
           {0.06f, 0.04f, 1.0f}}});
  s.Taper(0, 0.06f, -0.5f, 0.5f, 0.22f, 0.12f, 0.1f, 0.06f);
  for (float side : {-1.0f, 1.0f}) {
    s.Ellipsoid({side * 0.45f, 0.04f, -0.25f}, {0.14f, 0.1f, 0.28f}, 8, 4);
    s.Box({side * 0.3f, 0.12f, 0.0f}, {0.03f, 0.05f, 0.35f});
  }
  s.SetMaterial(dark);
  s.Frustum({0, 0.04f, -0.6f}, {0, 0.04f, -0.75f}, 0.12f, 0.1f, 10, true);
}

// The medium craft (scale 3.5): a broad flat hull with two missile bays
// along its back, under the hatches (0.37 either side of the keel, from 0.15
// forward to 0.29 back, 0.085 up), a missile in each, two engines at the
// stern (0.22 either side, 0.4 back) and a braking nozzle in the nose.
void MissileCraft(Shaper& s, uint32_t main, uint32_t dark) {
  s.Taper(0, 0, -0.45f, 0.25f, 0.48f, 0.07f, 0.42f, 0.07f);
  s.Taper(0, 0, 0.25f, 0.55f, 0.42f, 0.07f, 0.08f, 0.04f, -0.02f);
  s.Taper(0, 0.07f, -0.35f, 0.3f, 0.12f, 0.05f, 0.08f, 0.04f, 0.01f);
  s.Ellipsoid({0, 0.12f, 0.12f}, {0.06f, 0.04f, 0.12f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.31f;
    // The bay's rims, the hatches close over them.
    s.Box({side * 0.38f, 0.06f, -0.07f}, {0.015f, 0.025f, 0.23f});
    s.Box({side * 0.24f, 0.06f, -0.07f}, {0.015f, 0.025f, 0.23f});
    s.Frustum({side * 0.22f, 0, -0.45f}, {side * 0.22f, 0, -0.3f}, 0.07f, 0.08f, 8, true);
    s.SetMaterial(dark);
    s.Box({x, 0.035f, -0.07f}, {0.06f, 0.005f, 0.23f});
    for (float z : {0.08f, -0.0675f, -0.215f})
      s.Frustum({x, 0.05f, z - 0.06f}, {x, 0.05f, z + 0.06f}, 0.018f, 0.0f, 6, true);
    s.SetMaterial(main);
  }
  s.SetMaterial(dark);
  s.Frustum({0, 0, 0.5f}, {0, 0, 0.58f}, 0.04f, 0.03f, 8, true);
}

// A missile hatch: a plate hinged on its outer edge at the origin, lying
// inwards over its bay; it swings up to stand on the hinge.
void MissileHatch(Shaper& s, int side) {
  const float in = side < 0 ? 1.0f : -1.0f;
  s.Box({in * 0.065f, 0.006f, 0}, {0.065f, 0.006f, 0.065f});
  s.Box({in * 0.065f, 0.014f, 0}, {0.01f, 0.004f, 0.05f});
  s.Frustum({0, 0.004f, -0.06f}, {0, 0.004f, 0.06f}, 0.008f, 0.008f, 6, true);
}

// The rolling battery: a drum along z (pitched upright in play, so it turns
// in the play plane) with a domed top, two barrels out to either side and
// its engine below (0.6 down its axis).
void RollingBattery(Shaper& s, uint32_t main, uint32_t dark) {
  s.Frustum({0, 0, -0.45f}, {0, 0, 0.2f}, 0.4f, 0.4f, 12, true);
  s.Ellipsoid({0, 0, 0.2f}, {0.4f, 0.4f, 0.22f}, 12, 4);
  s.Frustum({0, 0, -0.5f}, {0, 0, -0.45f}, 0.3f, 0.4f, 12, false);
  for (float side : {-1.0f, 1.0f}) {
    s.Box({side * 0.42f, 0, -0.05f}, {0.06f, 0.12f, 0.12f});
    s.SetMaterial(dark);
    s.Frustum({side * 0.45f, 0, 0.0f}, {side * 0.75f, 0, 0.0f}, 0.05f, 0.04f, 8, true);
    s.Frustum({side * 0.45f, 0, -0.12f}, {side * 0.75f, 0, -0.12f}, 0.05f, 0.04f, 8, true);
    s.SetMaterial(main);
  }
  s.SetMaterial(dark);
  s.Frustum({0, 0, -0.5f}, {0, 0, -0.6f}, 0.2f, 0.15f, 10, true);
}

// The mid-boss's gunship (scale 4.5): a long fuselage with a raised bridge,
// broad shoulders out to the wing roots (0.7 either side) where its four
// batteries ride (0.32 and 0.55 out, 0.15 to 0.2 back), and two engines at
// the stern (0.2 either side, 0.5 back).
void MidBossGunship(Shaper& s, uint32_t main, uint32_t dark) {
  s.Taper(0, 0, -0.55f, 0.4f, 0.22f, 0.12f, 0.16f, 0.1f);
  s.Taper(0, 0, 0.4f, 0.78f, 0.16f, 0.1f, 0.03f, 0.04f, -0.03f);
  s.Taper(0, 0.1f, -0.3f, 0.15f, 0.1f, 0.06f, 0.07f, 0.04f, 0.02f);
  s.Ellipsoid({0, 0.14f, 0.25f}, {0.07f, 0.05f, 0.14f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    s.Hull({{{side * 0.15f, -0.04f, -0.42f},
             {side * 0.7f, -0.03f, -0.36f},
             {side * 0.15f, 0.04f, -0.42f},
             {side * 0.7f, 0.03f, -0.36f},
             {side * 0.15f, -0.04f, 0.2f},
             {side * 0.7f, -0.03f, 0.05f},
             {side * 0.15f, 0.04f, 0.2f},
             {side * 0.7f, 0.03f, 0.05f}}});
    s.Frustum({side * 0.2f, 0, -0.55f}, {side * 0.2f, 0, -0.1f}, 0.09f, 0.1f, 10, true);
    s.SetMaterial(dark);
    s.Frustum({side * 0.2f, 0, -0.6f}, {side * 0.2f, 0, -0.55f}, 0.07f, 0.09f, 10, false);
    for (float x : {0.32f, 0.55f}) s.Box({side * x, 0.035f, -0.18f}, {0.06f, 0.01f, 0.07f});
    s.SetMaterial(main);
  }
  s.SetMaterial(dark);
  s.Frustum({0, -0.08f, 0.5f}, {0, -0.08f, 0.85f}, 0.03f, 0.025f, 6, true);
}

// A piece of wreckage, one of five: a bent plate, a girder, a hull chunk, a
// nozzle with its mount, a tangle of beams.
void Debris(Shaper& s, int piece, uint32_t seed, float size) {
  const float k = size;
  switch (piece) {
    case 1:
      s.Box({-0.35f * k, 0, 0}, {0.35f * k, 0.04f * k, 0.4f * k});
      s.Hull({{{0, -0.04f * k, -0.4f * k},
               {0.6f * k, 0.3f * k, -0.3f * k},
               {0, 0.04f * k, -0.4f * k},
               {0.6f * k, 0.38f * k, -0.3f * k},
               {0, -0.04f * k, 0.4f * k},
               {0.55f * k, 0.25f * k, 0.35f * k},
               {0, 0.04f * k, 0.4f * k},
               {0.55f * k, 0.33f * k, 0.35f * k}}});
      break;
    case 2:
      s.Box({0, 0, 0}, {0.08f * k, 0.08f * k, 0.9f * k});
      for (float z : {-0.6f, 0.0f, 0.6f}) s.Box({0, 0, z * k}, {0.35f * k, 0.04f * k, 0.04f * k});
      s.Box({0.3f * k, 0, 0.3f * k}, {0.04f * k, 0.04f * k, 0.35f * k});
      break;
    case 3:
      s.Ellipsoid({0, 0, 0}, {0.8f * k, 0.35f * k, 0.6f * k}, 7, 4, false, 0.3f, seed);
      break;
    case 4:
      s.Frustum({0, 0, -0.6f * k}, {0, 0, 0.2f * k}, 0.45f * k, 0.25f * k, 10, false);
      s.Box({0, 0.3f * k, 0.35f * k}, {0.4f * k, 0.05f * k, 0.25f * k});
      break;
    default:
      s.Box({0, 0, 0}, {0.8f * k, 0.05f * k, 0.05f * k});
      s.Hull({{{-0.5f * k, -0.05f * k, -0.6f * k},
               {-0.4f * k, -0.05f * k, -0.6f * k},
               {-0.5f * k, 0.05f * k, -0.6f * k},
               {-0.4f * k, 0.05f * k, -0.6f * k},
               {0.4f * k, 0.2f * k, 0.6f * k},
               {0.5f * k, 0.2f * k, 0.6f * k},
               {0.4f * k, 0.3f * k, 0.6f * k},
               {0.5f * k, 0.3f * k, 0.6f * k}}});
      s.Box({0.2f * k, -0.2f * k, 0}, {0.05f * k, 0.3f * k, 0.05f * k});
      break;
  }
}

// A wing from the origin out to x = side (both sides when centred).
void WingForm(Shaper& s, int side) {
  for (float dir : {-1.0f, 1.0f}) {
    if (side != 0 && dir != static_cast<float>(side)) continue;
    s.Wing(0, 0, -0.4f, 0.5f, dir * 1.0f, -0.75f, -0.35f, 0.14f);
    s.Frustum({dir * 0.55f, -0.06f, -0.35f}, {dir * 0.55f, -0.06f, 0.35f}, 0.07f, 0.05f, 8, true);
  }
}

// A plate hinged at the origin, lying out to its side.
void Hatch(Shaper& s, int side) {
  const float x = 0.35f * static_cast<float>(side);
  s.Taper(x, 0, -1.0f, 1.0f, 0.65f, 0.07f, 0.55f, 0.05f);
  s.Box({x, 0.08f, 0}, {0.08f, 0.03f, 0.8f});
}

void Shield(Shaper& s, int side) {
  const float x = 0.3f * static_cast<float>(side);
  const float out = side == 0 ? 1.0f : static_cast<float>(side);
  s.Box({x, 0, 0}, {0.08f, 0.65f, 0.55f});
  for (float z : {-1.0f, 1.0f})
    s.Hull({{{x - 0.08f - (z < 0 ? 0.0f : 0.15f) * out, -0.55f, z * 0.55f},
             {x + 0.08f - (z < 0 ? 0.0f : 0.15f) * out, -0.55f, z * 0.55f},
             {x - 0.08f - (z < 0 ? 0.0f : 0.15f) * out, 0.55f, z * 0.55f},
             {x + 0.08f - (z < 0 ? 0.0f : 0.15f) * out, 0.55f, z * 0.55f},
             {x - 0.08f - (z < 0 ? 0.15f : 0.0f) * out, -0.55f, z * 1.0f},
             {x + 0.08f - (z < 0 ? 0.15f : 0.0f) * out, -0.55f, z * 1.0f},
             {x - 0.08f - (z < 0 ? 0.15f : 0.0f) * out, 0.55f, z * 1.0f},
             {x + 0.08f - (z < 0 ? 0.15f : 0.0f) * out, 0.55f, z * 1.0f}}});
}

void Missile(Shaper& s) {
  s.Frustum({0, 0, -0.8f}, {0, 0, 0.5f}, 0.13f, 0.13f, 8, true);
  s.Frustum({0, 0, 0.5f}, {0, 0, 1.0f}, 0.13f, 0.0f, 8, false);
  for (float side : {-1.0f, 1.0f}) {
    s.Wing(0, side * 0.1f, -0.8f, -0.45f, side * 0.35f, -0.85f, -0.7f, 0.03f);
    s.Box({0, side * 0.2f, -0.65f}, {0.015f, 0.1f, 0.15f});
  }
}

void Crystal(Shaper& s, const std::string& stem) {
  // Four slices and two stacks make an octahedron.
  s.Ellipsoid({0, 0, 0}, {0.7f, 1.0f, 0.7f}, 4, 2);
  if (Has(stem, "item")) {
    s.Frustum({0, -0.05f, 0}, {0, 0.05f, 0}, 0.95f, 0.95f, 16, false);
    s.Frustum({0, 0.05f, 0}, {0, -0.05f, 0}, 0.8f, 0.8f, 16, false, true);
  } else if (Has(stem, "bit")) {
    for (float side : {-1.0f, 1.0f}) {
      s.Frustum({side * 0.4f, 0, 0}, {side * 1.0f, 0, 0}, 0.15f, 0.0f, 6, false);
      s.Frustum({0, 0, side * 0.4f}, {0, 0, side * 1.0f}, 0.15f, 0.0f, 6, false);
    }
  }
}

// --- The player machine: parts in the attach frame of their parent part.

void PlayerBody(Shaper& s) {
  s.Taper(0, 0, -0.8f, 0.45f, 0.24f, 0.17f, 0.18f, 0.13f);
  s.Taper(0, 0, 0.45f, 1.1f, 0.18f, 0.13f, 0.03f, 0.03f, -0.04f);
  s.Ellipsoid({0, 0.15f, 0.3f}, {0.11f, 0.08f, 0.26f}, 8, 4);
  s.Frustum({0, 0, -0.8f}, {0, 0, -0.95f}, 0.13f, 0.1f, 10, true);
}

void PlayerWaist(Shaper& s) {
  s.Box({0, -0.15f, -0.35f}, {0.18f, 0.08f, 0.22f});
  s.Box({0, -0.15f, -0.15f}, {0.36f, 0.05f, 0.07f});
}

// The legs hang under the waist at x = +-0.3 and end in the engine glow 0.8 back.
void PlayerLeg(Shaper& s, int side) {
  const float x = 0.03f * static_cast<float>(side);
  s.Taper(x, -0.12f, 0.1f, -0.72f, 0.08f, 0.1f, 0.11f, 0.12f);
  s.Frustum({x, -0.12f, -0.72f}, {x, -0.12f, -0.85f}, 0.09f, 0.07f, 8, true);
  s.Wing(-0.12f, x + 0.08f * static_cast<float>(side), -0.6f, -0.2f, x + 0.25f * static_cast<float>(side), -0.7f, -0.5f,
         0.04f);
}

// Shoulders join the body to the arms, which hang 0.65 out to the side.
void PlayerShoulder(Shaper& s, int side) {
  const float dir = static_cast<float>(side);
  s.Wing(0, dir * 0.15f, -0.45f, 0.25f, dir * 0.6f, -0.5f, -0.1f, 0.06f);
  s.Ellipsoid({dir * 0.65f, 0, 0}, {0.12f, 0.12f, 0.14f}, 8, 4);
}

// The arm is a gun pod pointing forward; its line of 32 glow dots (0 to 2.3
// along z) runs on past the muzzle as the blade lit in the armoured form.
void PlayerArm(Shaper& s) {
  s.Taper(0, 0, -0.35f, 0.7f, 0.1f, 0.1f, 0.07f, 0.08f);
  s.Taper(0, 0, 0.7f, 1.05f, 0.05f, 0.05f, 0.035f, 0.035f);
  s.Frustum({0, -0.1f, -0.3f}, {0, -0.1f, 0.4f}, 0.07f, 0.07f, 8, true);
}

void PlayerPart(Shaper& s, const std::string& stem, int side) {
  if (Has(stem, "body")) {
    PlayerBody(s);
  } else if (Has(stem, "waist")) {
    PlayerWaist(s);
  } else if (Has(stem, "arm")) {
    PlayerArm(s);
  } else if (Has(stem, "ind")) {
    PlayerShoulder(s, side);
  } else {
    PlayerLeg(s, side);
  }
}

// The whole machine in its fighter pose, parts where the pose tables put them.
void Silhouette(Shaper& s, float size) {
  const float k = size / 1.2f;
  auto at = [&](float x, float y, float z) { s.SetPlacement({k, k, k}, {x * k, y * k, z * k}); };
  at(0, 0, 0);
  PlayerBody(s);
  PlayerWaist(s);
  for (int side : {-1, 1}) {
    const float dir = static_cast<float>(side);
    at(0, 0, 0);
    PlayerShoulder(s, side);
    at(dir * 0.65f, 0, 0);
    PlayerArm(s);
    at(dir * 0.3f, 0, -0.125f);
    PlayerLeg(s, side);
  }
}

void Ring(Shaper& s, const std::string& stem, float size) {
  if (Has(stem, "arrow")) {
    // An arrowhead just outside the ring, pointing along +z.
    s.Hull({{{-0.12f, -0.01f, 0.6f},
             {0.12f, -0.01f, 0.6f},
             {-0.12f, 0.01f, 0.6f},
             {0.12f, 0.01f, 0.6f},
             {-0.005f, -0.01f, 0.85f},
             {0.005f, -0.01f, 0.85f},
             {-0.005f, 0.01f, 0.85f},
             {0.005f, 0.01f, 0.85f}}});
    return;
  }
  if (Has(stem, "circle")) {
    // Upright, so that turning it in pitch and yaw shows it from all sides.
    s.Annulus({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, size * 0.85f, size, 48, true);
    return;
  }
  s.Annulus({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, size * 0.82f, size, 32, true);
}

// The sea, drawn at scale 20. Area 4 lays two of it 360 apart (18 here)
// and flies over the second, where the camera looks out to 8 ahead and,
// with the stage tilted, to 9 either side before the haze (70 to 120) has
// hidden it; area 3 lays one and looks out to 7 behind it and 10 to a
// side. The haze is worked out at each corner and blended across each
// face: a sea of one quad 18 across, its corners past the haze's end, and
// two of them ending 1 to 5 ahead of area 4's camera, drew the water dark
// blue up to a hard straight edge with one flat haze colour beyond it. A
// grid of cells 1 across (20, less than the haze is deep) follows the
// fog; the sea reaches 12 to either side and from 9 behind its origin (as
// before) to 15 ahead, so that area 4's two run on unbroken to 33, where
// its first row of city is laid (at 660): the sea meets the city's edge
// instead of lying under its ground at the same height. The two overlap
// from 9 to 15 (seen only in the area's opening) cell on cell, so that
// either draws the same there. Its waves repeat every 2: area 3's sea
// wraps 40 back at scale 20, area 4's two lie 18 apart.
void SeaPlate(Shaper& s, float y) {
  constexpr float kBehind = 9.0f, kAhead = 15.0f, kHalfWidth = 12.0f;
  constexpr float kHalfLength = (kBehind + kAhead) / 2.0f;
  static_assert(kHalfLength == kHalfWidth, "square cells of 1");
  constexpr auto kCells = static_cast<uint32_t>(2.0f * kHalfWidth);
  s.Quad({0, y, kAhead - kHalfLength}, {kHalfWidth, 0, 0}, {0, 0, kHalfLength}, {0, 1, 0}, false, kHalfWidth,
         kHalfLength, kCells);
}

// Area 3's farmland, laid at scale 120 and turned 0.35 half-turns, drifts
// 0.02 a frame towards -z under the day sky while the map's mid-boss holds
// the stage: up to 146 units, the fight timed out, before the sea comes and
// the view rights itself. Its middle lies half that ahead of where it is
// laid, so that it drifts from as far before the sky's middle to as far
// behind it, and its rim (ArtArea3.cpp) keeps inside the sky, which is
// drawn opaque: laid about its middle, the plate drifted out through the
// sky's lower half, which cut the rim off in a hard curve.
XVector3 FarmlandMiddle() {
  constexpr float kScale = 120.0f, kTurn = 0.35f * 3.14159265f, kAhead = 73.0f;
  const float ahead = kAhead / kScale;
  return {-std::sin(kTurn) * ahead, 0.0f, std::cos(kTurn) * ahead};
}

void Plate(Shaper& s, const std::string& stem, float size) {
  if (Has(stem, "whirlpool")) {
    // Lies in the xy plane; its object pitches it flat.
    s.Annulus({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.0f, size, 32, true);
    return;
  }
  // The sea lies below its origin (ModelArea3Art.h).
  if (Has(stem, "a03bg_water")) {
    SeaPlate(s, -kSeaBelowOrigin);
    return;
  }
  const bool twoSided = Has(stem, "cloud") || Has(stem, "tubesky") || Has(stem, "bg002");
  const float repeat = size >= 4.0f ? size / 2.0f : 1.0f;
  // Marks lie a little above the ground they are laid on.
  const float y = Has(stem, "burnmark") || Has(stem, "shadow") ? 0.02f : 0.0f;
  // The earth's plates are laid 272 units across (scale 34) and seen
  // through a haze fog 80 units deep, worked out at each corner and blended
  // across each face, which is right but where the fog starts or ends
  // inside the face: one quad a plate, its corners far past both, drew
  // creases and steps across the earth. A grid of cells 34 units across
  // follows the fog (finer cells cost more fill at their edges than they
  // show).
  const uint32_t divisions = Has(stem, "earth_plane") ? 8 : 1;
  s.Quad(Has(stem, "ground02") ? FarmlandMiddle() : XVector3{0, y, 0}, {size, 0, 0}, {0, 0, size}, {0, 1, 0}, twoSided,
         repeat, repeat, divisions);
}

void Streak(Shaper& s, float size) {
  // The long ones are the tutorial's lattice lines, drawn by the hundred
  // across the whole screen: thin, since every pixel of them is shaded.
  const float w = size >= 5.0f ? 0.025f : 0.03f;
  s.Quad({0, 0, 0}, {w, 0, 0}, {0, 0, size}, {0, 1, 0}, true);
  s.Quad({0, 0, 0}, {0, w, 0}, {0, 0, size}, {1, 0, 0}, true);
}

void Terrain(Shaper& s, const std::string& stem, float size, uint32_t seed) {
  if (Has(stem, "wall")) {
    s.Box({0, 0, 0}, {size, size * 0.75f, size * 0.15f});
    for (float x : {-0.6f, 0.0f, 0.6f}) s.Box({x * size, 0, -size * 0.2f}, {size * 0.12f, size * 0.7f, size * 0.06f});
    return;
  }
  if (Has(stem, "cliff")) {
    for (int i = 0; i < 3; ++i) {
      const float z = (static_cast<float>(i) - 1.0f) * size * 0.6f;
      s.Ellipsoid({0, 0, z}, {size * 0.45f, size * Pick(seed, 10 + i, 0.5f, 0.8f), size * 0.4f}, 7, 5, false, 0.25f,
                  seed + static_cast<uint32_t>(i));
    }
    return;
  }
  if (Has(stem, "base01onsea")) {
    s.Box({0, 0.5f, 0}, {size * 0.8f, 0.15f, size * 0.8f});
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        s.Frustum({x * size * 0.6f, 0.4f, z * size * 0.6f}, {x * size * 0.6f, -1.0f, z * size * 0.6f}, 0.18f, 0.22f, 8,
                  true);
    s.Box({-0.6f, 1.1f, 0.3f}, {0.5f, 0.45f, 0.6f});
    s.Ellipsoid({0.9f, 0.65f, -0.6f}, {0.6f, 0.5f, 0.6f}, 12, 6);
    return;
  }
  // Tiles: a ground plate, size x size, laid at y = 0 (round the shaft's
  // opening, where the tile has one).
  if (!Has(stem, "hole")) s.Box({0, -0.1f, 0}, {size, 0.1f, size});
  if (Has(stem, "city")) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const float x = (static_cast<float>(i) - 1.0f) * size * 0.62f,
                    z = (static_cast<float>(j) - 1.0f) * size * 0.62f;
        const float h = Pick(seed, static_cast<uint32_t>(20 + i * 3 + j), 0.3f, 1.4f);
        s.Box({x, h, z}, {size * 0.22f, h, size * 0.22f});
      }
    }
    return;
  }
  if (Has(stem, "tnl")) {
    // The tunnel mouth: an arch over the tile, open on both ends.
    s.Frustum({0, 0, -size}, {0, 0, size}, size * 0.75f, size * 0.75f, 16, false, true, 2.0f, 2.0f);
    s.Frustum({0, 0, -size * 0.2f}, {0, 0, size * 0.2f}, size * 0.85f, size * 0.85f, 16, false, false);
    return;
  }
  if (Has(stem, "hole")) {
    // A frame around the open shaft.
    for (float d : {-1.0f, 1.0f}) {
      s.Box({d * size * 0.7f, 0.2f, 0}, {size * 0.3f, 0.2f, size});
      s.Box({0, 0.2f, d * size * 0.7f}, {size * 0.4f, 0.2f, size * 0.3f});
    }
    return;
  }
  // Inner area: raised panels and a pipe run.
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * size, z = (i < 2 ? -0.5f : 0.5f) * size;
    const float h = Pick(seed, static_cast<uint32_t>(30 + i), 0.1f, 0.5f);
    s.Box({x, h, z}, {size * 0.4f, h, size * 0.4f});
  }
  s.Frustum({0, 0.3f, -size}, {0, 0.3f, size}, 0.3f, 0.3f, 8, false);
}

// Area 4 boss's shaft (scale 8 under a pivot at the field's middle) scrolls
// up a quarter a frame for the whole fight and drops back 14 whenever its
// middle has risen 7 above the pivot. Its ends lie past the black fog (80
// deep) from every camera of the fight at either end of that scroll: 16
// long, its lower end climbed into view every drop, and the lower three
// quarters of the screen went black. It is laid a texture repeat at a
// time, 3.5 long, so that a drop of 14 lands it on itself and the fog,
// worked out at each ring, grows along it.
constexpr float kShaftHalf = 24.5f, kShaftRepeat = 3.5f;

void VerticalShaft(Shaper& s, float radius) {
  const int rings = static_cast<int>(2.0f * kShaftHalf / kShaftRepeat + 0.5f);
  for (int i = 0; i < rings; ++i) {
    const float y = -kShaftHalf + kShaftRepeat * static_cast<float>(i);
    s.Frustum({0, y, 0}, {0, y + kShaftRepeat, 0}, radius, radius, 24, false, true, 2.0f, 1.0f);
  }
}

// Where the fortress's top section holds its core top: on its axis, 1.2 up
// (the section's own units), the core's waist 1.1 across at its widest and
// 0.8 where its four corners have turned away from the view.
constexpr float kCoreHeight = 1.2f;
constexpr float kCoreWaist = 0.79f;

void HullSegment(Shaper& s, float size) {
  // An octagonal drum with a band at each rim, open at its top in a mouth
  // that flares from a throat round the core top to the drum's rim. The
  // core fires its giant beam out of the mouth along the drum's axis, the
  // beam as wide as the field and lying in a plane through the axis; a flat
  // lid cut that plane in one straight line across the whole screen, and
  // the flared mouth cuts it in two curves that meet at the core. The
  // throat is narrower than the core's waist, so the core hides where the
  // beam starts. The middle and bottom sections are drawn with it too; their
  // mouths face the section above them.
  const float radius = size * 0.93f, half = size * 0.9f;
  s.Frustum({0, -half, 0}, {0, half, 0}, radius, radius, 8, false);
  s.FrustumCap({0, -half, 0}, {0, half, 0}, radius, 8, false);
  constexpr int kBellRings = 8;
  const float throat = kCoreWaist - 0.04f, floor = kCoreHeight - 0.6f;
  float lowerY = kCoreHeight, lowerR = throat;
  for (int i = 1; i <= kBellRings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kBellRings);
    const float y = kCoreHeight + (half - kCoreHeight) * t, r = throat + (radius - throat) * t * t;
    s.Frustum({0, lowerY, 0}, {0, y, 0}, lowerR, r, 8, false, true);
    lowerY = y;
    lowerR = r;
  }
  s.Frustum({0, floor, 0}, {0, kCoreHeight, 0}, throat, throat, 8, false, true);
  s.Annulus({0, floor, 0}, {1, 0, 0}, {0, 0, -1}, 0.0f, throat, 8, false);
  // The bands: open sleeves with a lip at each end, so that none closes
  // over the mouth.
  for (float y : {-0.8f, 0.8f}) {
    const float low = (y - 0.08f) * size, high = (y + 0.08f) * size;
    s.Frustum({0, low, 0}, {0, high, 0}, size, size, 8, false);
    s.Annulus({0, high, 0}, {1, 0, 0}, {0, 0, -1}, radius, size, 8, false);
    s.Annulus({0, low, 0}, {0, 0, -1}, {1, 0, 0}, radius, size, 8, false);
  }
}

std::vector<uint8_t> Build(const std::string& key) {
  const ModelForm form = DescribeModel(key);
  const std::string stem = Stem(key);
  const uint32_t seed = Seed(key);
  XWriter w;
  XWriterMaterial look;
  look.diffuse = {0.9f, 0.9f, 0.9f, 1.0f};
  look.specular = {0.3f, 0.3f, 0.3f};
  look.power = 12.0f;
  switch (form.family) {
    case ModelFamily::Dome:
    case ModelFamily::NebulaBand:
    case ModelFamily::Tube:
    case ModelFamily::TubeColumn:
    case ModelFamily::Plate:
    case ModelFamily::Streak:
    case ModelFamily::Planet:
      // Backdrops light themselves so the sky reads whichever way the light falls.
      look.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
      look.specular = {0, 0, 0};
      look.power = 0.0f;
      look.emissive = {0.5f, 0.5f, 0.5f};
      // Skies are painted in the colours they show: at and below their
      // horizon the haze that fogged scenery ends in, which a sky dimmed by
      // the light where it falls low would draw a step darker than the
      // scenery.
      if (form.family == ModelFamily::Dome) look.emissive = {1.0f, 1.0f, 1.0f};
      break;
    default:
      break;
  }
  const uint32_t material = w.AddMaterial(look);
  // Barrels, nozzles and hinges of the forms that have them: the texture darkened.
  uint32_t dark = material;
  if (form.family == ModelFamily::Interceptor || form.family == ModelFamily::TurretHull ||
      form.family == ModelFamily::GunPlate || form.family == ModelFamily::Gun || Has(stem, "a01_se012") ||
      Has(stem, "a02_") || Has(stem, "a02me0")) {
    XWriterMaterial darkLook = look;
    darkLook.diffuse = {0.35f, 0.35f, 0.38f, 1.0f};
    darkLook.specular = {0.6f, 0.6f, 0.6f};
    darkLook.power = 30.0f;
    dark = w.AddMaterial(darkLook);
  }
  w.BeginMesh("Body");
  Shaper s(w, material);
  const float size = form.size;
  switch (form.family) {
    case ModelFamily::Empty: {
      // One triangle without area: a model that draws nothing at all.
      const uint32_t a = w.AddVertexAt({0, 0, 0}, {0, 0});
      const uint32_t b = w.AddVertexAt({0, 0, 0}, {0, 0});
      const uint32_t c = w.AddVertexAt({0, 0, 0}, {0, 0});
      w.AddFaceFacing({a, b, c}, {0, 1, 0}, material);
      break;
    }
    case ModelFamily::PlayerPart:
      PlayerPart(s, stem, form.side);
      break;
    case ModelFamily::Silhouette:
      Silhouette(s, size);
      break;
    case ModelFamily::Ring:
      if (Has(stem, "base02")) {
        s.Annulus({0, 0.7f, 0}, {1, 0, 0}, {0, 0, 1}, size * 0.7f, size, 32, true);
      } else {
        Ring(s, stem, size);
      }
      break;
    case ModelFamily::Fighter:
      // Allies fly up the field; the small craft of areas 1 and 2 and the
      // fighters of areas 4 and 5 turn to their heading.
      Place(s, size,
            Has(key, "ally") || Has(key, "a01_se002") || Has(key, "a02_") || Has(key, "a04se02") ? 1.0f : -1.0f);
      if (Has(stem, "a02_se006")) {
        AreaTwoGunship(s, dark);
      } else if (Has(stem, "a02_seform01")) {
        ArmouredCraft(s, dark);
      } else {
        // Area 1's allied ships fly by the hundred in its battle line.
        Fighter(s, seed, Has(key, "allyship01"));
      }
      break;
    case ModelFamily::FlyingWing:
      Place(s, size, 1.0f);
      FlyingWing(s);
      break;
    case ModelFamily::Interceptor:
      Place(s, size, 1.0f);
      Interceptor(s, dark);
      break;
    case ModelFamily::TurretHull:
      TurretHull(s, dark);
      break;
    case ModelFamily::GunPlate:
      GunPlate(s, dark);
      break;
    case ModelFamily::Gun:
      Gun(s, dark);
      break;
    case ModelFamily::Gunship:
      if (Has(stem, "a01_me002")) {
        MediumGunship(s);
      } else if (Has(stem, "a01_me006")) {
        TwinBoomGunship(s);
      } else if (Has(stem, "me003_body")) {
        PlatformBody(s);
      } else if (Has(stem, "a02me01_body")) {
        MissileCraft(s, material, dark);
      } else if (Has(stem, "a02me02_body")) {
        MidBossGunship(s, material, dark);
      } else {
        Place(s, size, -1.0f);
        Gunship(s, seed);
      }
      break;
    case ModelFamily::Turret:
      if (Has(stem, "a02_rollbat")) {
        RollingBattery(s, material, dark);
        break;
      }
      if (Has(stem, "a01_se012")) {
        GunPlatform(s, dark);
        break;
      }
      Place(s, size, -1.0f);
      Turret(s, seed);
      break;
    case ModelFamily::Tank:
      Place(s, size, -1.0f);
      Tank(s, stem);
      break;
    case ModelFamily::Battleship:
      Place(s, size, Has(key, "ally") || Has(key, "enemyship") ? 1.0f : -1.0f);
      Battleship(s, seed);
      break;
    case ModelFamily::AllyCarrier:
      AllyCarrierBody(w, s);
      break;
    case ModelFamily::CarrierHatch:
      AllyCarrierHatch(w, s);
      break;
    case ModelFamily::CarrierArm:
      AllyCarrierArm(w, s, Has(stem, "arm01") ? 1 : Has(stem, "arm02") ? 2 : 3);
      break;
    case ModelFamily::EnemyCarrier:
      EnemyCarrier(w, s);
      break;
    case ModelFamily::TubeColumn:
      TubeColumn(w, s, size, 7.6f);
      break;
    case ModelFamily::NebulaBand:
      NebulaBand(w, size);
      break;
    case ModelFamily::Formation:
      Formation(s, size, seed);
      break;
    case ModelFamily::BossHull:
      Place(s, size, -1.0f);
      BossHull(s, seed);
      break;
    case ModelFamily::Limb:
      if (Has(stem, "me003_")) {
        PlatformArm(s, form.side, Has(stem, "2"));
        break;
      }
      s.SetPlacement({size * (form.side < 0 ? -1.0f : 1.0f), size, -size}, {0, 0, 0});
      Limb(s, stem);
      break;
    case ModelFamily::Wing:
      // The mid-boss of area 2 flies nose first up the field.
      Place(s, size, Has(stem, "a02me02") ? 1.0f : -1.0f);
      WingForm(s, form.side);
      break;
    case ModelFamily::Hatch:
      if (Has(stem, "a02me01_")) {
        MissileHatch(s, form.side);
        break;
      }
      Place(s, size, 1.0f);
      Hatch(s, form.side);
      break;
    case ModelFamily::Shield:
      Place(s, size, 1.0f);
      Shield(s, form.side);
      break;
    case ModelFamily::Missile:
      Place(s, size, 1.0f);
      Missile(s);
      break;
    case ModelFamily::Rock:
      if (Has(key, "area02\\debris")) {
        Debris(s, stem.back() - '0', seed, size);
      } else if (Has(stem, "splinter") && !Has(stem, "rock")) {
        s.Ellipsoid({0, 0, 0}, {size, size * 0.3f, size * 0.6f}, 5, 3, false, 0.35f, seed);
      } else if (Has(stem, "bgrrock")) {
        // The drifting rock: wide across the field, as its hit boxes are.
        s.Ellipsoid({0, 0, 0}, {size, size * 0.53f, size * 0.74f}, 7, 5, false, 0.15f, seed);
      } else {
        s.Ellipsoid({0, 0, 0}, {size * 0.9f, size * 0.75f, size * 0.85f}, 7, 5, false, 0.15f, seed);
      }
      break;
    case ModelFamily::Crystal:
      Place(s, size, 1.0f);
      Crystal(s, stem);
      break;
    case ModelFamily::Disc:
      DiscGuard(s, size);
      break;
    case ModelFamily::Dome:
      s.SkyDome({0, 0, 0}, size, 24, 12, 2.0f);
      break;
    case ModelFamily::Tube: {
      if (Has(stem, "verticalshaft")) {
        VerticalShaft(s, size);
        break;
      }
      // Upright pipes and the machine's backdrop (cut from a shaft) stand
      // upright; the other tubes run along the flight path.
      const bool upright = Has(stem, "pipe03") || Has(stem, "kv_bg");
      const float half = Has(stem, "tubecol") ? 7.6f : Has(stem, "tnl") ? 4.0f : 8.0f;
      const XVector3 a = upright ? XVector3{0, -half, 0} : XVector3{0, 0, -half};
      const XVector3 b = upright ? XVector3{0, half, 0} : XVector3{0, 0, half};
      s.Frustum(a, b, size, size, 24, false, true, 2.0f, half / size * 2.0f);
      break;
    }
    case ModelFamily::Planet:
      s.Ellipsoid({0, 0, 0}, {size, size, size}, 24, 12);
      break;
    case ModelFamily::Plate:
      Plate(s, stem, size);
      break;
    case ModelFamily::Streak:
      Streak(s, size);
      break;
    case ModelFamily::Terrain:
      Terrain(s, stem, size, seed);
      break;
    case ModelFamily::HullSegment:
      HullSegment(s, size);
      break;
    case ModelFamily::BossTwo:
      Boss02Mesh(w, s, stem, form.side);
      break;
    case ModelFamily::AreaThree:
      Area3Mesh(w, s, stem, form.side);
      break;
    case ModelFamily::MidBoss03:
      Area3MidBossMesh(w, s, stem, form.side);
      break;
    case ModelFamily::BossThree:
      Boss03Mesh(w, s, stem, form.side);
      break;
    case ModelFamily::AreaFour:
      Area4Mesh(w, s, stem, form.side);
      break;
    case ModelFamily::AreaFourMedium:
      Area4MediumMesh(w, s, stem);
      break;
    case ModelFamily::BossFour:
      Boss04Mesh(w, s, stem);
      break;
    case ModelFamily::MidBossBody:
      MidBossBody(w, s);
      break;
    case ModelFamily::MidBossPod:
      MidBossPod(w, s);
      break;
    case ModelFamily::BossBody:
      BossBody(w, s);
      break;
    case ModelFamily::BossCentre:
      BossCentrePiece(w, s);
      break;
    case ModelFamily::BossHatch:
      BossHatch(w, s, Has(stem, "top"));
      break;
    case ModelFamily::BossFlap:
      BossFlap(w, s, form.side);
      break;
    case ModelFamily::BossArm:
      BossArm(w, s, form.side);
      break;
    case ModelFamily::BossArmHatch:
      BossArmHatch(w, s);
      break;
    case ModelFamily::BossBlock:
      BossBlock(w, s, form.side);
      break;
    case ModelFamily::AreaFiveScenery:
      Area5SceneryMesh(w, s, stem);
      break;
    case ModelFamily::AreaFiveRobot:
      Area5RobotMesh(w, s, stem);
      break;
    case ModelFamily::LastBoss:
      LastBossMesh(w, s, stem, form.side);
      break;
    case ModelFamily::BossFive:
      Boss05Mesh(w, s, stem);
      break;
  }
  return w.Bytes();
}

}  // namespace

ModelForm DescribeModel(std::string_view meshFile) {
  const std::string key = Key(meshFile);
  const std::string stem = Stem(key);
  ModelForm form;
  form.family = ModelFamily::Gunship;  // anything unforeseen still gets a craft
  form.size = 1.5f;
  for (const Rule& r : kRules) {
    if (Has(key, r.part)) {
      form.family = r.family;
      form.size = r.size;
      break;
    }
  }
  form.side = SideOf(stem);
  return form;
}

std::vector<uint8_t> ModelBytes(std::string_view meshFile) { return Build(Key(meshFile)); }

bool WriteModels(const std::string& root) {
  bool ok = true;
  for (const MeshAsset& mesh : GameAssetManifest().meshes)
    ok = WriteAsset(root, mesh.file, ModelBytes(mesh.file)) && ok;
  return ok;
}

}  // namespace assetgen
