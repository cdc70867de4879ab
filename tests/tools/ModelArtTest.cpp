#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/formats/MeshData.h"
#include "platform/os/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/tools/MeshMeasures.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/ModelArt.h"

namespace model_art_test {

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

using model_test::LongestEdge;
using model_test::NearestHit;

struct Extent {
  plat::XVector3 min{0, 0, 0}, max{0, 0, 0};
  float Reach() const {
    return std::max(
        {std::fabs(min.x), std::fabs(min.y), std::fabs(min.z), std::fabs(max.x), std::fabs(max.y), std::fabs(max.z)});
  }
};

bool Load(const std::vector<uint8_t>& bytes, plat::MeshData& mesh, std::string& why) {
  return mesh.LoadFromMemory(bytes.data(), bytes.size(), &why);
}

Extent ExtentOf(const plat::MeshData& mesh) {
  Extent e;
  plat::ComputeMeshBoundingBox(mesh.Vertices(), e.min, e.max);
  return e;
}

// Twice the area of every triangle, summed.
float Area(const plat::MeshData& mesh) {
  float total = 0.0f;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto& a = v[idx[i]];
    const auto& b = v[idx[i + 1]];
    const auto& c = v[idx[i + 2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    const float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
    total += std::sqrt(cx * cx + cy * cy + cz * cz);
  }
  return total;
}

}  // namespace

// Every mesh the tables load is written, reads back through the game's mesh
// reader with faces, stays within the vertex budget and is not the empty
// placeholder unless it is the placeholder.
TEST(ModelArt, EveryManifestMeshIsWrittenAndReadsBack) {
  TempDir dir;
  ASSERT_TRUE(WriteModels(dir.str()));
  const AssetManifest& manifest = GameAssetManifest();
  ASSERT_FALSE(manifest.meshes.empty());
  for (const MeshAsset& asset : manifest.meshes) {
    SCOPED_TRACE(asset.file);
    const std::string path = plat::JoinNative(dir.str() + "/", asset.file);
    ASSERT_TRUE(std::filesystem::exists(path));
    plat::MeshData mesh;
    std::string why;
    ASSERT_TRUE(mesh.LoadFromFile(path, &why)) << why;
    EXPECT_GE(mesh.FaceCount(), 1u);
    EXPECT_LE(mesh.FaceCount(), 1200u);
    if (asset.file == "mesh\\system\\dummy.x") continue;
    EXPECT_GT(Area(mesh), 0.0f);
    EXPECT_NE(DescribeModel(asset.file).family, ModelFamily::Empty);
  }
}

// The shared placeholder carries faces but covers no area: it can never put a
// pixel on screen however it is placed.
TEST(ModelArt, PlaceholderDrawsNothing) {
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\system\\dummy.x"), mesh, why)) << why;
  EXPECT_GE(mesh.FaceCount(), 1u);
  EXPECT_EQ(Area(mesh), 0.0f);
  const Extent e = ExtentOf(mesh);
  EXPECT_EQ(e.Reach(), 0.0f);
}

// Each family's reach (largest distance of the bounding box from the origin
// along an axis) for representative members, against the sizes the scenes
// need: enemies of one to three units, bosses up to a dozen, skies that
// surround the camera at their scales (36 to 64) without passing the far
// plane (512), tiles that meet 120 apart at scale 15.
TEST(ModelArt, FormsFitTheirSizeClass) {
  struct Case {
    const char* file;
    ModelFamily family;
    float minReach, maxReach;
  };
  const Case cases[] = {
      {"player\\01body.x", ModelFamily::PlayerPart, 0.8f, 1.3f},
      {"player\\03l_arm.x", ModelFamily::PlayerPart, 0.8f, 1.3f},
      {"player\\a_ring.x", ModelFamily::Ring, 0.4f, 0.7f},
      {"common\\splinter_a.x", ModelFamily::Rock, 0.15f, 0.5f},
      {"common\\item01.x", ModelFamily::Crystal, 0.5f, 1.0f},
      {"common\\missile01.x", ModelFamily::Missile, 0.3f, 0.7f},
      // Small craft at scale 1 to 1.8 with hit boxes of 0.7.
      {"area01\\a01_se002.x", ModelFamily::Fighter, 0.5f, 1.0f},
      // Medium craft at scale 2.8 to 3.5 with hit boxes of 0.5 to 1.6.
      {"area04\\a04me04.x", ModelFamily::AreaFourMedium, 0.3f, 0.8f},
      {"area04\\a04me02_body.x", ModelFamily::AreaFourMedium, 0.3f, 0.8f},
      // Area 4's battery carrier (scale 3.5), its batteries 0.82 out.
      {"area04\\a04me03_body.x", ModelFamily::AreaFourMedium, 0.95f, 1.2f},
      {"area01\\a01_me002.x", ModelFamily::Gunship, 0.3f, 0.8f},
      {"area01\\a01_me006.x", ModelFamily::Gunship, 0.5f, 0.8f},
      // The platform at scale 1.5, its arm reaching to its emitters 2.2 out,
      // and the disc guard at 3 (its own 2 on the body's 1.5), boxes of 2.5.
      {"area01\\me003\\me003_body.x", ModelFamily::Gunship, 1.2f, 1.4f},
      {"area01\\me003\\me003_l2.x", ModelFamily::Limb, 2.2f, 2.4f},
      {"area01\\a01_me004.x", ModelFamily::Disc, 0.9f, 1.1f},
      // The enemy carrier at scale 5, its hit boxes placed from z -2.6 to 2.4 in its frame.
      {"area01\\enemy_ship\\enemyShip01.x", ModelFamily::EnemyCarrier, 2.6f, 2.8f},
      // The allied carrier at scale 5, 44 units long; its door and arm joints in its frame.
      {"area01\\ally_ship\\allyShip02_body.x", ModelFamily::AllyCarrier, 4.3f, 4.5f},
      {"area01\\ally_ship\\allyShip02_hatch.x", ModelFamily::CarrierHatch, 0.9f, 1.0f},
      {"area01\\ally_ship\\allyShip02_arm01.x", ModelFamily::CarrierArm, 0.6f, 0.8f},
      {"area01\\ally_ship\\allyShip02_arm03.x", ModelFamily::CarrierArm, 0.3f, 0.5f},
      // The enemy fleet ship at scale 20, 40 units long.
      {"area01\\enemy_ship\\enemyShipFleet.x", ModelFamily::Battleship, 0.95f, 1.1f},
      // The tube column at scale 6 wraps every 92 units: 15.2 long.
      {"area01\\bg\\a01_bgTubeCol.x", ModelFamily::TubeColumn, 7.5f, 7.7f},
      // Fortress batteries on a drum of radius 3 inside a holder at scale 4,
      // as wide as their hit boxes.
      {"area02\\zol\\zolSquareBatterty.x", ModelFamily::Turret, 0.8f, 1.0f},
      {"area04\\a04tnk_base.x", ModelFamily::AreaFour, 0.5f, 1.0f},
      // Bosses at scale 2.5 to 8.
      // Area 1's mid-boss at 2.5, its pods riding 0.75 out; the boss at 3,
      // its parts placed in its frame (hit boxes of 0.3 to 0.8 in the world).
      {"area01\\mboss01\\m_boss01Body.x", ModelFamily::MidBossBody, 0.8f, 0.95f},
      {"area01\\mboss01\\m_boss01RArm.x", ModelFamily::MidBossPod, 0.8f, 0.95f},
      {"area01\\gs_icerya\\gs_Icerya_Body.x", ModelFamily::BossBody, 0.7f, 0.9f},
      {"area01\\gs_icerya\\gs_Icerya_Body_CenterFrame.x", ModelFamily::BossCentre, 0.5f, 0.7f},
      {"area01\\gs_icerya\\gs_Icerya_Body_hatchFrontTop.x", ModelFamily::BossHatch, 0.3f, 0.5f},
      {"area01\\gs_icerya\\gs_Icerya_Body_LhatchTop.x", ModelFamily::BossFlap, 0.3f, 0.5f},
      {"area01\\gs_icerya\\gs_Icerya_Arm_L.x", ModelFamily::BossArm, 0.55f, 0.7f},
      {"area01\\gs_icerya\\gs_Icerya_Arm_Hatch_R.x", ModelFamily::BossArmHatch, 0.1f, 0.25f},
      {"area01\\gs_icerya\\gs_Icerya_Sheld_R.x", ModelFamily::BossBlock, 0.55f, 0.7f},
      // Area 3's ground unit at 8, its parts placed in its frame out to 0.95
      // along it; the flying unit rides on its back.
      {"area03\\gs_ilyas\\gs_ilyas_fnd_body.x", ModelFamily::BossThree, 1.0f, 1.2f},
      {"area03\\gs_ambrosia\\gs_ambrosia_main.x", ModelFamily::BossThree, 0.35f, 0.5f},
      {"area04\\mboss04\\a04mbLarm.x", ModelFamily::AreaFour, 1.3f, 1.5f},
      {"area05\\gs_as\\as_wingr.x", ModelFamily::LastBoss, 0.4f, 1.0f},
      {"area02\\gs_healio\\gs_healio_body.x", ModelFamily::BossTwo, 0.6f, 0.8f},
      {"area03\\mboss03\\a03_mb_sld_r.x", ModelFamily::MidBoss03, 0.4f, 1.0f},
      // Skies at scales 36 to 64 stay inside the far plane (512).
      {"area01\\bg\\a01_bgDomeStar.x", ModelFamily::Dome, 2.0f, 7.0f},
      {"area01\\bg\\a01_bgDomeNebula.x", ModelFamily::NebulaBand, 2.0f, 7.0f},
      {"area03\\bg\\a03bg_domesky.x", ModelFamily::Dome, 2.0f, 7.0f},
      {"area05\\bg\\a05_pipe01.x", ModelFamily::AreaFiveScenery, 11.9f, 12.1f},
      {"area02\\earth\\earth.x", ModelFamily::Planet, 0.9f, 1.1f},
      // Tiles at scale 15 laid 120 apart.
      {"area04\\bg\\a04bg_city01.x", ModelFamily::AreaFour, 3.9f, 4.5f},
      {"area02\\zol\\zolBase001.x", ModelFamily::HullSegment, 2.5f, 3.5f},
      // The sea at scale 20, out past the haze either side and ahead.
      {"area03\\bg\\a03bg_water.x", ModelFamily::Plate, 12.0f, 16.0f},
      // Area 3's swerving fighter (box 0.7 at scale 1) and station gunship
      // (boxes out to 2.5 at scale 2).
      {"area03\\a03se08cstm.x", ModelFamily::AreaThree, 0.85f, 1.0f},
      {"area03\\a03me03.x", ModelFamily::AreaThree, 1.0f, 1.25f},
      // Area 3's plateau at scale 20, 240 long and wrapping every 40, with
      // rock fallen before its near end.
      {"area03\\bg\\a03bg_cliff.x", ModelFamily::AreaThree, 5.9f, 6.6f},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(DescribeModel(c.file).family, c.family);
    plat::MeshData mesh;
    std::string why;
    ASSERT_TRUE(Load(ModelBytes(c.file), mesh, why)) << why;
    const float reach = ExtentOf(mesh).Reach();
    EXPECT_GE(reach, c.minReach);
    EXPECT_LE(reach, c.maxReach);
  }
}

// Left and right parts mirror each other.
TEST(ModelArt, LeftAndRightPartsReachToTheirSides) {
  const char* pairs[][2] = {
      {"player\\05l_indirect.x", "player\\06r_indeirect.x"},
      {"area05\\gs_as\\as_wingl.x", "area05\\gs_as\\as_wingr.x"},
      {"area02\\a02me02\\a02me02_lwing.x", "area02\\a02me02\\a02me02_rwing.x"},
      {"area01\\me003\\me003_l1.x", "area01\\me003\\me003_r1.x"},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p[0]);
    EXPECT_EQ(DescribeModel(p[0]).side, -1);
    EXPECT_EQ(DescribeModel(p[1]).side, 1);
    plat::MeshData left, right;
    std::string why;
    ASSERT_TRUE(Load(ModelBytes(p[0]), left, why)) << why;
    ASSERT_TRUE(Load(ModelBytes(p[1]), right, why)) << why;
    const Extent l = ExtentOf(left), r = ExtentOf(right);
    EXPECT_LT(l.min.x, -0.3f);
    EXPECT_GT(-l.min.x, 3.0f * std::max(l.max.x, 0.0f));
    EXPECT_NEAR(l.min.x, -r.max.x, 1e-4f);
    EXPECT_NEAR(l.max.x, -r.min.x, 1e-4f);
  }
}

// Area 1's medium enemy turns its bodies to face down the field itself, so
// they are built bow up the field; the carrier's stern and the outer arm's
// gun sit where the enemy puts its flames and its laser emitter.
TEST(ModelArt, MediumEnemyBodiesPointUpTheField) {
  for (const char* file : {"area01\\a01_me002.x", "area01\\a01_me006.x", "area01\\me003\\me003_body.x",
                           "area01\\enemy_ship\\enemyShip01.x"}) {
    SCOPED_TRACE(file);
    plat::MeshData mesh;
    std::string why;
    ASSERT_TRUE(Load(ModelBytes(file), mesh, why)) << why;
    const Extent e = ExtentOf(mesh);
    EXPECT_GT(e.max.z, 0.5f * -e.min.z);
  }
  plat::MeshData carrier, arm;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("area01\\enemy_ship\\enemyShip01.x"), carrier, why)) << why;
  EXPECT_NEAR(ExtentOf(carrier).min.z, -2.7f, 0.05f);
  EXPECT_NEAR(ExtentOf(carrier).max.z, 2.65f, 0.05f);
  ASSERT_TRUE(Load(ModelBytes("area01\\me003\\me003_l2.x"), arm, why)) << why;
  EXPECT_NEAR(ExtentOf(arm).max.z, 0.75f, 1e-4f);
}

// Area 2's enemies turn to their heading (or fly up the field) themselves,
// so they are built nose up the field too; each has its parts where the
// enemy puts them: the gunship's engines 0.9 back, the medium craft's
// hatches lying inwards from their hinges 0.37 out, the mid-boss's wing
// roots 0.7 out, the rolling battery's barrels to either side of its axis.
// The five pieces of debris are five shapes.
TEST(ModelArt, AreaTwoEnemiesFitTheirParts) {
  const auto extent = [](const char* file) {
    plat::MeshData mesh;
    std::string why;
    EXPECT_TRUE(Load(ModelBytes(file), mesh, why)) << why;
    return ExtentOf(mesh);
  };
  for (const char* file : {"area02\\a02_se006.x", "area02\\a02_seForm01.x", "area02\\a02me01\\a02me01_body.x",
                           "area02\\a02me02\\a02me02_body.x"}) {
    SCOPED_TRACE(file);
    const Extent e = extent(file);
    EXPECT_GT(e.max.z, 0.5f * -e.min.z);
    EXPECT_NEAR(e.min.x, -e.max.x, 1e-4f);
  }
  EXPECT_NEAR(extent("area02\\a02_se006.x").min.z, -0.9f, 0.02f);
  EXPECT_NEAR(extent("area02\\a02me02\\a02me02_body.x").max.x, 0.7f, 0.01f);
  const Extent left = extent("area02\\a02me01\\a02me01_l_hatch.x");
  const Extent right = extent("area02\\a02me01\\a02me01_r_hatch.x");
  EXPECT_GE(left.min.x, -0.01f);
  EXPECT_NEAR(left.max.x, 0.13f, 0.01f);
  EXPECT_NEAR(right.min.x, -left.max.x, 1e-4f);
  EXPECT_LT(left.max.y, 0.03f) << "flat, to lie over its bay";
  const Extent battery = extent("area02\\a02_rollbat.x");
  EXPECT_NEAR(battery.max.x, 0.75f, 0.01f);
  EXPECT_LT(battery.max.y, 0.5f);
  std::vector<std::vector<uint8_t>> pieces;
  for (const char* file :
       {"area02\\debris1.x", "area02\\debris2.x", "area02\\debris3.x", "area02\\debris4.x", "area02\\debris5.x"}) {
    SCOPED_TRACE(file);
    const Extent e = extent(file);
    EXPECT_GT(e.Reach(), 0.4f);
    EXPECT_LT(e.Reach(), 1.2f);
    pieces.push_back(ModelBytes(file));
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_NE(pieces[i], pieces[j]) << i << " " << j;
}

// Area 2's boss: its parts where the game hangs them in the body's frame
// (the shields' boxes reach 1.25 forward, the zol arms' pieces lie 2.6 to 3.3 out,
// the hatches lie inward from their hinges), left and right parts mirrored,
// and the escort's wreck as long as the carrier it was.
TEST(ModelArt, AreaTwoBossPartsFitWhereTheyHang) {
  const auto extent = [](const std::string& part) {
    plat::MeshData mesh;
    std::string why;
    EXPECT_TRUE(Load(ModelBytes("area02\\gs_healio\\" + part + ".x"), mesh, why)) << why;
    return ExtentOf(mesh);
  };
  for (const char* part :
       {"gs_healio_hatch", "gs_healio_indirectly", "gs_healio_sheld", "gs_healio_missile_battery", "gs_healio_zol"}) {
    SCOPED_TRACE(part);
    const Extent left = extent(std::string(part) + "_l"), right = extent(std::string(part) + "_r");
    EXPECT_NEAR(left.min.x, -right.max.x, 1e-4f);
    EXPECT_NEAR(left.max.x, -right.min.x, 1e-4f);
  }
  const Extent hatch = extent("gs_healio_hatch_l");
  EXPECT_GE(hatch.min.x, -0.03f) << "it lies inward from its hinge";
  EXPECT_NEAR(hatch.max.x, 0.4f, 0.01f);
  const Extent shield = extent("gs_healio_sheld_l");
  EXPECT_NEAR(shield.max.z, 1.36f, 0.01f);
  EXPECT_LT(shield.max.x, 0.05f) << "out to the left of its bracket";
  EXPECT_NEAR(extent("gs_healio_zol_l").min.x, -3.35f, 0.01f);
  const Extent wreck = extent("gs_healio_bship2");
  EXPECT_NEAR(wreck.min.z, -2.75f, 0.05f);
  EXPECT_NEAR(wreck.max.z, 2.5f, 0.05f);
  const Extent body = extent("gs_healio_body");
  EXPECT_NEAR(body.min.y, -0.42f, 0.01f) << "its nozzles where its flames burn";
  EXPECT_GT(body.max.z, 0.5f) << "bow up the field";
}

// Area 4's rows of tiles meet edge to edge (8 units at scale 15, laid 120
// apart) and nothing of a tile reaches over its edge, so the scroll master's
// jumps by whole rows never show; the mid-boss's arms are 8 long in the
// world, drawn at their body's 2.9.
TEST(ModelArt, AreaFourTilesFillTheirSquareAndTheMidBossArmsTheirBoxes) {
  const auto extent = [](const char* file) {
    plat::MeshData mesh;
    std::string why;
    EXPECT_TRUE(Load(ModelBytes(file), mesh, why)) << why;
    return ExtentOf(mesh);
  };
  struct Case {
    const char* file;
    bool across;  // laid side by side as well as in rows
  };
  const Case tiles[] = {
      {"area04\\bg\\a04bg_city01.x", true},
      {"area04\\bg\\a04bg_TnlInside.x", false},
      {"area04\\bg\\a04bg_AreaB01.x", false},
      {"area04\\bg\\a04bg_AreaB03.x", true},
  };
  for (const Case& c : tiles) {
    SCOPED_TRACE(c.file);
    const Extent e = extent(c.file);
    EXPECT_FLOAT_EQ(e.min.z, -4.0f);
    EXPECT_FLOAT_EQ(e.max.z, 4.0f);
    if (c.across) {
      EXPECT_FLOAT_EQ(e.min.x, -4.0f);
      EXPECT_FLOAT_EQ(e.max.x, 4.0f);
    }
  }
  const Extent arm = extent("area04\\mboss04\\a04mbLarm.x");
  EXPECT_NEAR(arm.min.z * 2.9f, -4.0f, 0.05f) << "its cannon where the beam leaves";
  EXPECT_NEAR(arm.max.z * 2.9f, 4.0f, 0.05f);
}

// Skies and tunnels are seen from inside: their faces turn towards the axis
// or centre, so the camera within them sees front faces.
TEST(ModelArt, SkiesFaceInwards) {
  for (const char* file : {"area01\\bg\\a01_bgDomeStar.x", "area01\\bg\\a01_bgDomeNebula.x", "area05\\bg\\a05_pipe01.x",
                           "area05\\bg\\a05_pipe03.x"}) {
    SCOPED_TRACE(file);
    plat::MeshData mesh;
    std::string why;
    ASSERT_TRUE(Load(ModelBytes(file), mesh, why)) << why;
    const auto& v = mesh.Vertices();
    const bool upright = std::string(file).find("pipe03") != std::string::npos;
    const bool dome = std::string(file).find("Dome") != std::string::npos;
    int inward = 0, total = 0;
    for (const auto& p : v) {
      if (p.nx == 0 && p.ny == 0 && p.nz == 0) continue;
      // Direction from the centre (or the axis) to the vertex.
      float dx = p.x, dy = dome || !upright ? p.y : 0.0f, dz = dome || upright ? p.z : 0.0f;
      if (!dome && !upright) dz = 0.0f;
      ++total;
      if (dx * p.nx + dy * p.ny + dz * p.nz < 0.0f) ++inward;
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(inward, total);
  }
}

// Every sky dome the game loads, from the load tables, each as its file
// name and its mesh (a dome that does not load is a failure of its own).
using Dome = std::pair<std::string, plat::MeshData>;
static std::vector<Dome> EveryDome() {
  std::vector<Dome> domes;
  for (const MeshAsset& asset : GameAssetManifest().meshes) {
    if (DescribeModel(asset.file).family != ModelFamily::Dome) continue;
    plat::MeshData mesh;
    std::string why;
    if (Load(ModelBytes(asset.file), mesh, why))
      domes.emplace_back(asset.file, std::move(mesh));
    else
      ADD_FAILURE() << asset.file << " does not load: " << why;
  }
  return domes;
}

// A sky dome's poles come to the middle of the screen (area 4 looks down on
// the bottom of its dome, area 3 on its stratosphere's). Each triangle that
// meets a pole reads its texture down one column, so a sky whose rows near
// the pole are one colour shows the pole as that colour; a fan of columns
// pinched into the pole drew light and dark wedges round it. And no vertex
// reads the texture's first or last row, where the filter blends in the
// other pole's: that drew a dark point in the light sky straight down.
TEST(ModelArt, SkyDomesShowEachPoleAsOneColour) {
  const std::vector<Dome> domes = EveryDome();
  for (const auto& [file, mesh] : domes) {
    SCOPED_TRACE(file);
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    const float reach = ExtentOf(mesh).max.y;
    const auto atPole = [reach](const plat::MeshVertex& p) { return std::fabs(p.y) >= reach * 0.999f; };
    int poleTriangles = 0, pinched = 0, edgeRows = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const plat::MeshVertex* corner[3] = {&v[idx[i]], &v[idx[i + 1]], &v[idx[i + 2]]};
      for (const plat::MeshVertex* p : corner) edgeRows += p->v < 1.0f / 256.0f || p->v > 1.0f - 1.0f / 256.0f;
      if (!atPole(*corner[0]) && !atPole(*corner[1]) && !atPole(*corner[2])) continue;
      ++poleTriangles;
      pinched += corner[0]->u != corner[1]->u || corner[0]->u != corner[2]->u;
    }
    EXPECT_GT(poleTriangles, 0);
    EXPECT_EQ(pinched, 0) << "of " << poleTriangles << " triangles at the poles read more than one column";
    EXPECT_EQ(edgeRows, 0) << "corners read the texture's top or bottom row";
  }
  EXPECT_GE(domes.size(), 3u);
}

// A sky is painted in the colours it shows, at and below its horizon the
// haze that fogged scenery (drawn in the fog's colour) ends in, so a dome
// lights itself fully and draws its texture as it is wherever the light
// falls. Lit half from within, area 3's skies drew a step darker than the
// haze round the fogged earth and the far end of the cliff.
TEST(ModelArt, SkiesLightThemselvesFully) {
  const std::vector<Dome> domes = EveryDome();
  for (const auto& [file, mesh] : domes) {
    SCOPED_TRACE(file);
    ASSERT_FALSE(mesh.Materials().empty());
    for (const plat::MeshMaterial& m : mesh.Materials()) {
      EXPECT_FLOAT_EQ(m.emissive.r, 1.0f);
      EXPECT_FLOAT_EQ(m.emissive.g, 1.0f);
      EXPECT_FLOAT_EQ(m.emissive.b, 1.0f);
    }
  }
  EXPECT_GE(domes.size(), 3u);
}

// The earth's plates lie 272 units across (scale 34) under a haze fog
// whose depth is 80 units (20 to 100), and the fog is worked out at each
// corner and blended across a face, which goes wrong where the fog starts
// or ends inside it: a plate of one quad, its corners far past both, drew
// creases and straight steps across the fogged earth. No edge of a face
// reaches as far as the fog is deep.
TEST(ModelArt, TheEarthsPlatesAreFinerThanTheHazeThatFogsThem) {
  constexpr float kScale = 34.0f, kFogDepth = 80.0f;
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area02\\earth\\earth_plane.x"), mesh, why)) << why;
  ASSERT_FALSE(mesh.Indices().empty());
  const float longest = LongestEdge(mesh);
  EXPECT_LT(longest * kScale, kFogDepth);
  const Extent e = ExtentOf(mesh);
  EXPECT_FLOAT_EQ((e.max.x - e.min.x) * kScale, 272.0f) << "the plates still meet edge to edge";
  EXPECT_FLOAT_EQ((e.max.z - e.min.z) * kScale, 272.0f);
}

// Area 3's cliff (scale 20) is one solid the whole 240 of its length: at
// times its top stands above the play camera, which is then inside it, and
// a wall across the deck between two periods stood across the sea as a dark
// band.
TEST(ModelArt, TheCliffHasNoWallAcrossItsLength) {
  constexpr float kScale = 20.0f;
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area03\\bg\\a03bg_cliff.x"), mesh, why)) << why;
  ASSERT_FALSE(mesh.Indices().empty());
  const Extent e = ExtentOf(mesh);
  const float ends = std::min(-e.min.z, e.max.z) - 0.01f;
  EXPECT_GT(ends * kScale, 110.0f) << "the plateau still runs 240 along the field";
  // The largest face lying flat across the field inside its length: the
  // buttresses' flanks, not a wall across the deck (8.5 x 2.5).
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  float across = 0.0f;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const plat::MeshVertex& a = v[idx[i]];
    const plat::MeshVertex& b = v[idx[i + 1]];
    const plat::MeshVertex& c = v[idx[i + 2]];
    if (std::fabs(a.z) >= ends || std::fabs(b.z - a.z) > 1.0e-4f || std::fabs(c.z - a.z) > 1.0e-4f) continue;
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    const float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
    across = std::max(across, std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0f);
  }
  EXPECT_LT(across, 1.0f);
}

// It stands in the same haze, 80 deep: its deck's sheets are grids whose
// cells follow the fog, so the plateau's far end fades into the haze and
// does not stand as one flat plane of one colour with sharp edges.
TEST(ModelArt, TheCliffIsFinerThanTheHazeThatFogsIt) {
  constexpr float kScale = 20.0f, kFogDepth = 80.0f;
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area03\\bg\\a03bg_cliff.x"), mesh, why)) << why;
  EXPECT_LT(LongestEdge(mesh) * kScale, kFogDepth);
}

// The cliff's near end comes at the play camera head on and up to it as the
// camera passes into the deck, standing side on to the light all the while:
// lit by the ambient light alone it drew a near-black plane over half the
// screen. Every face of the deck's two ends lights itself about as a face
// of the rock half turned to the light is lit.
TEST(ModelArt, TheCliffsEndsLightThemselves) {
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area03\\bg\\a03bg_cliff.x"), mesh, why)) << why;
  const Extent e = ExtentOf(mesh);
  const float ends = std::min(-e.min.z, e.max.z) - 0.01f;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  int endFaces = 0, darkEndFaces = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const float z = v[idx[i]].z;
    const bool onEnd =
        std::fabs(z) >= ends && std::fabs(v[idx[i + 1]].z - z) < 1.0e-4f && std::fabs(v[idx[i + 2]].z - z) < 1.0e-4f;
    if (!onEnd) continue;
    ++endFaces;
    const plat::MeshMaterial& m = mesh.Materials()[mesh.FaceAttributes()[i / 3]];
    darkEndFaces +=
        std::min({m.emissive.r / m.diffuse.r, m.emissive.g / m.diffuse.g, m.emissive.b / m.diffuse.b}) < 0.5f;
  }
  EXPECT_GT(endFaces, 0);
  EXPECT_EQ(darkEndFaces, 0) << "of " << endFaces << " faces on the deck's ends";
}

// As the platform holder swings the cliff aside (scale 20) and sinks its top
// through the play field, the play camera, coming back from the ground
// unit's entrance, looks down at the ship through the top between 2.6 and
// 18.8 units on the sea side of the line the holder carries it on, anywhere
// along a period of the deck (all alike): a whole top hid the ship behind close-up rock for half
// a second. The deck gives way there: nothing of it meets the camera's
// sight lines (or a line straight down) from just above its top to well
// below it.
TEST(ModelArt, TheCliffsTopGivesWayWhereThePlayCameraLooksThroughIt) {
  constexpr float kScale = 20.0f, kNearest = 2.6f, kFarthest = 18.8f, kBelow = 10.0f;
  constexpr float kPeriod = 2.0f;  // of the deck, alike along its length (40 at scale 20)
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area03\\bg\\a03bg_cliff.x"), mesh, why)) << why;
  float top = -1e9f;  // the deck's top, on the sea side beyond the lines cast
  for (const plat::MeshVertex& p : mesh.Vertices())
    if (p.x > kFarthest / kScale && p.x < 4.0f) top = std::max(top, p.y);
  int met = 0, cast = 0;
  for (const plat::XVector3 along : {plat::XVector3{0.0f, -1.0f, 0.0f}, plat::XVector3{0.24f, -1.0f, 0.46f}})
    for (float x = kNearest; x <= kFarthest; x += 0.8f)
      for (float z = -kPeriod / 2.0f; z <= kPeriod / 2.0f; z += 0.2f) {
        const float t = NearestHit(mesh, {x / kScale, top + 0.05f, z}, along);
        met += t > 0.0f && t < 0.05f + kBelow / kScale;
        ++cast;
      }
  EXPECT_EQ(met, 0) << "of " << cast << " lines";
}

// Area 1's second battle line rises as the stage turns, and the fleet ship
// 60 below a line's holder (scale 20, turned to face down the field) climbs
// from under the play field to over the play camera at (0, 18, -8), passing
// just behind it. These are its places and rolls every 4 frames of the
// climb as the game puts them. At 80 units long its stern came up through
// the whole field: for half a second the screen was close-up hull plates with
// no ship. None of the camera's sight lines to the field may meet it.
TEST(ModelArt, TheFleetShipClimbsPastThePlayCameraOutOfItsView) {
  struct Pose {
    float x, y, z, roll;  // its place and the sine of its roll
  };
  constexpr Pose kClimb[] = {
      {-6.57f, -13.49f, -20.40f, 0.2701f}, {-5.52f, -10.88f, -23.40f, 0.2452f}, {-4.61f, -8.18f, -26.40f, 0.2213f},
      {-3.83f, -5.38f, -29.40f, 0.1984f},  {-3.18f, -2.51f, -32.40f, 0.1766f},  {-2.66f, 0.44f, -35.40f, 0.1560f},
      {-2.24f, 3.46f, -38.40f, 0.1364f},   {-1.94f, 6.55f, -41.40f, 0.1180f},   {-1.73f, 9.70f, -44.40f, 0.1008f},
      {-1.61f, 12.90f, -47.40f, 0.0847f},  {-1.57f, 16.16f, -50.40f, 0.0698f}};
  constexpr float kScale = 20.0f;
  constexpr plat::XVector3 kEye{0.0f, 18.0f, -8.0f};
  // What the camera sees of the play plane.
  constexpr float kFieldHalfWidth = 10.0f, kFieldNear = -7.0f, kFieldFar = 11.0f;
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area01\\enemy_ship\\enemyShipFleet.x"), mesh, why)) << why;
  int met = 0, cast = 0;
  for (const Pose& p : kClimb) {
    const float c = std::sqrt(1.0f - p.roll * p.roll);
    // Into the ship's frame: its axes are the rows of its world matrix.
    const auto local = [&](plat::XVector3 v) {
      return plat::XVector3{(-c * v.x + p.roll * v.y) / kScale, (p.roll * v.x + c * v.y) / kScale, -v.z / kScale};
    };
    const plat::XVector3 from = local({kEye.x - p.x, kEye.y - p.y, kEye.z - p.z});
    for (float x = -kFieldHalfWidth; x <= kFieldHalfWidth; x += 2.5f)
      for (float z = kFieldNear; z <= kFieldFar; z += 2.0f) {
        // Along the whole sight line, so a hit short of 1 lies before the field.
        const float t = NearestHit(mesh, from, local({x - kEye.x, -kEye.y, z - kEye.z}));
        met += t > 0.0f && t < 1.0f;
        ++cast;
      }
  }
  EXPECT_EQ(met, 0) << "of " << cast << " sight lines";
}

// The deck comes past on the platform holder near end first (scale 20),
// with the play camera inside its cross-section, 18 units off the line the
// holder carries it on and 28 below its top, and the ship 18 units nearer
// the land and 2 to 3 ahead of the camera along the deck, anywhere across a
// few units of the field: the camera meets the near end just before the
// ship does, and the end, close-up rock, hid the ship. Nothing of the deck
// meets the camera's lines of sight to the ship's disc as the camera comes
// up to the end and on into the deck.
TEST(ModelArt, TheCliffsNearEndGivesWayWhereThePlayCameraPassesIntoIt) {
  constexpr float kScale = 20.0f, kShipReach = 1.5f / kScale;
  constexpr float kEyeX = 18.0f / kScale, kEyeBelow = 28.4f / kScale;
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area03\\bg\\a03bg_cliff.x"), mesh, why)) << why;
  // The deck's top and near end, on the sea side of the cleft, where no
  // rubble lies out before the end.
  float top = -1e9f, nearEnd = 1e9f;
  for (const plat::MeshVertex& p : mesh.Vertices())
    if (p.x > 1.5f && p.x < 4.0f) top = std::max(top, p.y);
  for (const plat::MeshVertex& p : mesh.Vertices())
    if (std::fabs(p.y - top) < 1e-3f && p.x > 1.5f && p.x < 4.0f) nearEnd = std::min(nearEnd, p.z);
  int met = 0, cast = 0;
  for (float eyeZ = nearEnd - 0.4f; eyeZ <= nearEnd + 0.2f; eyeZ += 0.04f) {
    const plat::XVector3 eye{kEyeX, top - kEyeBelow, eyeZ};
    for (float shipBelow : {24.0f, 28.4f, 32.0f})
      for (float shipAhead : {1.9f / kScale, 2.9f / kScale})
        for (float ox : {-1.0f, 0.0f, 1.0f})
          for (float oy : {-1.0f, 0.0f, 1.0f})
            for (float oz : {-1.0f, 0.0f, 1.0f}) {
              const plat::XVector3 ship{ox * kShipReach, top - shipBelow / kScale + oy * kShipReach,
                                        eyeZ + shipAhead + oz * kShipReach};
              const plat::XVector3 along{ship.x - eye.x, ship.y - eye.y, ship.z - eye.z};
              const float t = NearestHit(mesh, eye, along);
              met += t > 0.0f && t < 1.0f;
              ++cast;
            }
  }
  EXPECT_EQ(met, 0) << "of " << cast << " lines";
}

// The fortress's top section holds its core top on its axis, 1.2 up, and
// the core fires its giant beam along the axis, out of the section's top:
// the beam is as wide as the field and lies flat in a plane through the
// axis. A flat lid across the top cut it in one straight line across the
// whole screen. The section's top opens in a mouth instead, with no face
// lying flat across it above the core, and the mouth at the core's height
// is narrower than the core's waist however the core has turned, so the
// core hides where the beam starts.
TEST(ModelArt, TheFortressSectionsOpenInAMouthRoundTheCore) {
  constexpr float kCoreHeight = 1.2f;
  plat::MeshData hull, core;
  std::string why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area02\\zol\\zolBase001.x"), hull, why)) << why;
  ASSERT_TRUE(Load(ModelBytes("mesh\\area02\\zol\\zolCoreTop.x"), core, why)) << why;
  const auto radius = [](const plat::MeshVertex& p) { return std::hypot(p.x, p.z); };
  // The core's waist: the corners of its widest ring, and the nearest the
  // axis any side between two of them comes.
  std::vector<std::pair<float, float>> waist;  // angle, radius
  for (const plat::MeshVertex& p : core.Vertices())
    if (std::fabs(p.y) < 1.0e-4f && radius(p) > 1.0e-3f) waist.push_back({std::atan2(p.z, p.x), radius(p)});
  ASSERT_GE(waist.size(), 3u);
  std::sort(waist.begin(), waist.end());
  float coreWaist = waist.front().second;
  for (size_t i = 0; i < waist.size(); ++i) {
    const auto [a0, r0] = waist[i];
    const auto [a1, r1] = waist[(i + 1) % waist.size()];
    const float ax = r0 * std::cos(a0), az = r0 * std::sin(a0), bx = r1 * std::cos(a1), bz = r1 * std::sin(a1);
    const float length = std::hypot(bx - ax, bz - az);
    if (length > 1.0e-4f) coreWaist = std::min(coreWaist, std::fabs(ax * bz - az * bx) / length);
  }

  // A lid: a face lying flat above the core that reaches the axis (the
  // bands' lips lie flat too, round the outside of the drum).
  const auto& v = hull.Vertices();
  const auto& idx = hull.Indices();
  int lids = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const plat::MeshVertex& a = v[idx[i]];
    const plat::MeshVertex& b = v[idx[i + 1]];
    const plat::MeshVertex& c = v[idx[i + 2]];
    if (std::fabs(b.y - a.y) > 1.0e-4f || std::fabs(c.y - a.y) > 1.0e-4f || a.y <= kCoreHeight) continue;
    // The axis lies on the same side of all three edges.
    const auto side = [](const plat::MeshVertex& p, const plat::MeshVertex& q) { return p.x * q.z - p.z * q.x; };
    const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
    lids += (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
  }
  EXPECT_EQ(lids, 0) << "faces lying flat across the section above its core";
  float mouth = 0.0f;
  for (const plat::MeshVertex& p : v)
    if (std::fabs(p.y - kCoreHeight) < 1.0e-4f) mouth = std::max(mouth, radius(p));
  EXPECT_GT(mouth, 0.0f) << "nothing at the core's height";
  EXPECT_LT(mouth, coreWaist);
}

// The same bytes every run, and rewriting an unchanged tree leaves it alone.
TEST(ModelArt, GenerationIsDeterministic) {
  for (const MeshAsset& asset : GameAssetManifest().meshes) {
    ASSERT_EQ(ModelBytes(asset.file), ModelBytes(asset.file)) << asset.file;
  }
  TempDir a, b;
  ASSERT_TRUE(WriteModels(a.str()));
  ASSERT_TRUE(WriteModels(b.str()));
  for (const MeshAsset& asset : GameAssetManifest().meshes) {
    EXPECT_EQ(ReadBytes(plat::JoinNative(a.str() + "/", asset.file)),
              ReadBytes(plat::JoinNative(b.str() + "/", asset.file)))
        << asset.file;
  }
}

}  // namespace model_art_test
