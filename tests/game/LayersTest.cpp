// The rooms of game/, engine/ and platform/ point one way: every include
// from one room into another follows an edge of the layer's layers.txt, and
// those edges have no cycle; no layer includes one above it. The
// areas reach the rest of the game only through the contract's topic
// headers (game/areas/contract/); no area includes another, and
// game/areas/common/ includes none; within an area, no two sub-folders
// include each other; area sources and the topic headers stay light. An
// include is judged by where its path leads, "." and ".." resolved, not by
// how it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(KORVANTH_SOURCE_ROOT);
const fs::path kGame = kRoot / "game";

// The three layers with rooms of their own, top first; each has a
// layers.txt of its rooms' edges.
const char* const kLayers[] = {"game", "engine", "platform"};

using Edges = std::map<std::string, std::set<std::string>>;

// "room: room room ..." lines; '#' starts a comment.
Edges ReadLayers(const std::string& layer) {
  Edges edges;
  std::ifstream in(kRoot / layer / "layers.txt");
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream room(line.substr(0, colon)), targets(line.substr(colon + 1));
    std::string name, target;
    room >> name;
    std::set<std::string>& allowed = edges[name];
    while (targets >> target) allowed.insert(target);
  }
  return edges;
}

// The room of a path under a layer: its first folder.
std::string RoomOf(const fs::path& relative) { return relative.begin()->string(); }

// The path a line includes, from the source root, with "." and ".." resolved
// before anything is judged: "game/areas/area3/../area4/Area4Script.h" is
// game/areas/area4/Area4Script.h. A quoted path is looked for beside the
// including file first, as the compiler does. "" when the line includes
// nothing.
std::string IncludedPath(const std::string& file, const std::string& line) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*(["<])([^">]*)[">])");
  std::smatch match;
  if (!std::regex_search(line, match, kInclude)) return "";
  const fs::path written = match[2].str();
  if (match[1] == "\"") {
    const fs::path beside = (fs::path(file).parent_path() / written).lexically_normal();
    if (fs::exists(kRoot / beside)) return beside.generic_string();
  }
  return written.lexically_normal().generic_string();
}

struct Include {
  std::string file;  // under the source root
  std::string line;
  std::string target;  // the path it includes (IncludedPath)
};

// Every include of the .h and .cpp files under a folder of the source root.
std::vector<Include> IncludesUnder(const std::string& folder) {
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const std::string file = fs::relative(path, kRoot).generic_string();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      const std::string target = IncludedPath(file, line);
      if (!target.empty()) found.push_back({file, line, target});
    }
  }
  return found;
}

// The rooms an include of a layer's file runs between, when it runs from
// one room of the layer into another of the same layer.
bool AcrossRooms(const std::string& layer, const Include& include, std::string* from, std::string* to) {
  const fs::path file = fs::path(include.file).lexically_relative(layer);
  const fs::path target = fs::path(include.target).lexically_relative(layer);
  // A file beside the rooms belongs to none; a target outside the layer, or
  // beside its rooms, is in none.
  if (file.empty() || !file.has_parent_path() || *file.begin() == "..") return false;
  if (target.empty() || !target.has_parent_path() || *target.begin() == "..") return false;
  *from = RoomOf(file);
  *to = RoomOf(target);
  return *from != *to;
}

// What is wrong with an include of a layer's file into another of its
// rooms; "" when the layer's edges allow it.
std::string OutsideTheEdges(const std::string& layer, const Edges& edges, const Include& include) {
  std::string from, to;
  if (!AcrossRooms(layer, include, &from, &to)) return "";
  const auto allowed = edges.find(from);
  if (allowed != edges.end() && allowed->second.count(to)) return "";
  return include.file + ": " + include.line + "\n  " + from + " may not include " + to + " (" + layer +
         "/layers.txt); call up through a seam the upper room installs";
}

// app -> game -> engine -> platform: the layers above each.
const std::map<std::string, std::set<std::string>> kLayersAbove = {
    {"game", {"app"}}, {"engine", {"app", "game"}}, {"platform", {"app", "game", "engine"}}};

// What is wrong with an include by a layer's file of a layer above it; ""
// for any other include.
std::string OfALayerAbove(const Include& include) {
  const std::string layer = RoomOf(include.file), to = RoomOf(include.target);
  const auto above = kLayersAbove.find(layer);
  if (above == kLayersAbove.end() || !above->second.count(to)) return "";
  return include.file + ": " + include.line + "\n  " + layer + "/ may not include " + to + "/, which stands above it";
}

// Every cycle the edges close, each as the rooms along it with the first
// again at the end ("a", "b", "a"); depth-first, a room met again while
// still on the path closes one.
std::vector<std::vector<std::string>> CyclesIn(const Edges& edges) {
  std::vector<std::vector<std::string>> cycles;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& room) {
    state[room] = 1;
    path.push_back(room);
    for (const std::string& target : edges.count(room) ? edges.at(room) : std::set<std::string>{}) {
      if (state[target] == 1) {
        std::vector<std::string> cycle(std::find(path.begin(), path.end(), target), path.end());
        cycle.push_back(target);
        cycles.push_back(cycle);
      } else if (state[target] == 0) {
        visit(target);
      }
    }
    path.pop_back();
    state[room] = 2;
  };
  for (const auto& [room, targets] : edges) {
    if (state[room] == 0) visit(room);
  }
  return cycles;
}

std::string Joined(const std::vector<std::string>& rooms) {
  std::string text;
  for (const std::string& room : rooms) text += (text.empty() ? "" : " -> ") + room;
  return text;
}

TEST(Layers, EveryRoomIsPlacedAndTheEdgesHaveNoCycle) {
  for (const std::string layer : kLayers) {
    SCOPED_TRACE(layer);
    const Edges edges = ReadLayers(layer);
    ASSERT_FALSE(edges.empty()) << "no rooms read from " << (kRoot / layer / "layers.txt");
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / layer)) {
      if (entry.is_directory()) {
        EXPECT_TRUE(edges.count(entry.path().filename().string()))
            << entry.path().filename() << " has no line in " << layer << "/layers.txt";
      }
    }
    for (const auto& [room, targets] : edges) {
      for (const std::string& target : targets) {
        EXPECT_TRUE(edges.count(target)) << room << " names " << target << ", which has no line of its own";
      }
    }
    for (const std::vector<std::string>& cycle : CyclesIn(edges))
      ADD_FAILURE() << "the edges of " << layer << "/ run in a circle: " << Joined(cycle);
  }
}

TEST(Layers, NoIncludeRunsOutsideTheEdges) {
  for (const std::string layer : kLayers) {
    SCOPED_TRACE(layer);
    const Edges edges = ReadLayers(layer);
    const std::vector<Include> includes = IncludesUnder(layer);
    std::string from, to;
    ASSERT_TRUE(std::any_of(includes.begin(), includes.end(),
                            [&](const Include& include) { return AcrossRooms(layer, include, &from, &to); }))
        << "no includes between rooms found under " << (kRoot / layer);
    for (const Include& include : includes) {
      if (const std::string why = OutsideTheEdges(layer, edges, include); !why.empty()) ADD_FAILURE() << why;
    }
  }
}

TEST(Layers, NoLayerIncludesOneAboveIt) {
  for (const auto& [layer, upper] : kLayersAbove) {
    for (const Include& include : IncludesUnder(layer)) {
      if (const std::string why = OfALayerAbove(include); !why.empty()) ADD_FAILURE() << why;
    }
  }
}

// The folder of game/areas/ a path is in ("area1", "common", "contract"),
// "" for the files beside them and for paths outside game/areas/.
std::string AreasFolderOf(const std::string& path) {
  static const std::string kAreas = "game/areas/";
  if (path.rfind(kAreas, 0) != 0) return "";
  const std::string rest = path.substr(kAreas.size());
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// The area folder a path names ("area2" for game/areas/area2/boss/GSBoss02.h),
// or "" when it names none: the folders of game/areas/ other than common/
// and contract/ are areas.
std::string AreaOf(const std::string& path) {
  const std::string folder = AreasFolderOf(path);
  return folder == "common" || folder == "contract" ? "" : folder;
}

// The sub-folder of an area's path ("" for its top files): "boss" for
// game/areas/area3/boss/GSBoss03.h.
std::string SubFolderOf(const std::string& path, const std::string& area) {
  const std::string rest = path.substr(std::string("game/areas/").size() + area.size() + 1);
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

// An area's file (the contract's aside) that includes of the game more than
// game/areas/; "" otherwise.
std::string PastTheContract(const Include& include) {
  if (include.file.rfind("game/areas/", 0) != 0 || AreasFolderOf(include.file) == "contract") return "";
  if (include.target.rfind("game/", 0) != 0 || include.target.rfind("game/areas/", 0) == 0) return "";
  return include.file + ": " + include.line +
         "\n  an area file includes of the game only game/areas/contract/ (a topic header) for what it uses of it";
}

// An include of one area by another, or by common/ or contract/; ""
// otherwise.
std::string IntoAnotherArea(const Include& include) {
  const std::string folder = AreasFolderOf(include.file), to = AreaOf(include.target);
  if (to.empty() || folder.empty() || to == folder) return "";
  if (folder == "common" || folder == "contract") {
    return include.file + ": " + include.line + "\n  game/areas/" + folder +
           "/ serves every area and includes none of them (" + to + ")";
  }
  return include.file + ": " + include.line + "\n  area " + folder + " includes area " + to +
         "; what two areas share lives in game/areas/common/";
}

// A top header of an area that includes one of the area's sub-folders; ""
// otherwise.
std::string TopHeaderIntoItsSubFolder(const Include& include) {
  const std::string area = AreaOf(include.file);
  if (area.empty() || AreaOf(include.target) != area || !include.file.ends_with(".h")) return "";
  if (!SubFolderOf(include.file, area).empty()) return "";
  const std::string to = SubFolderOf(include.target, area);
  if (to.empty()) return "";
  return include.file + ": " + include.line + "\n  a top header of " + area + " includes its sub-folder " + to +
         "/: the area's top headers are leaves";
}

TEST(Layers, AreasReachTheGameOnlyThroughTheirContract) {
  const std::vector<Include> includes = IncludesUnder("game/areas");
  ASSERT_FALSE(includes.empty()) << "no includes found under game/areas";
  for (const Include& include : includes) {
    if (const std::string why = PastTheContract(include); !why.empty()) ADD_FAILURE() << why;
  }
}

TEST(Layers, NoAreaIncludesAnotherAndCommonIncludesNone) {
  for (const Include& include : IncludesUnder("game/areas")) {
    if (const std::string why = IntoAnotherArea(include); !why.empty()) ADD_FAILURE() << why;
  }
}

// Within an area its sub-folders (stage/, enemies/, boss/ ...) include each
// other one way only: no circle runs between them. The area's top files
// are leaves: its top headers (AreaN.h, AreaNModels.h, AreaNScript.h ...)
// include none of its sub-folders, so that what two sub-folders both read
// goes there without tying them together.
TEST(Layers, NoTwoSubFoldersOfAnAreaIncludeEachOther) {
  ASSERT_EQ(CyclesIn({{"stage", {"boss"}}, {"boss", {"stage"}}}).size(), 1u) << "a two-way include is a circle";
  std::map<std::string, Edges> edges;                                  // by area
  std::map<std::pair<std::string, std::string>, std::string> example;  // an include for each edge
  for (const Include& include : IncludesUnder("game/areas")) {
    if (const std::string why = TopHeaderIntoItsSubFolder(include); !why.empty()) ADD_FAILURE() << why;
    const std::string area = AreaOf(include.file);
    if (area.empty() || AreaOf(include.target) != area) continue;
    const std::string from = SubFolderOf(include.file, area), to = SubFolderOf(include.target, area);
    if (from.empty() || to.empty() || to == from) continue;
    edges[area][from].insert(to);
    example.try_emplace({area + "/" + from, to}, include.file + ": " + include.line);
  }
  ASSERT_FALSE(edges.empty()) << "no includes between the areas' sub-folders found";
  for (const auto& [area, folders] : edges) {
    for (const std::vector<std::string>& cycle : CyclesIn(folders)) {
      std::string where;
      for (size_t i = 0; i + 1 < cycle.size(); ++i) where += "\n  " + example.at({area + "/" + cycle[i], cycle[i + 1]});
      ADD_FAILURE() << "the sub-folders of " << area << " include each other: " << Joined(cycle) << where
                    << "\n  put what they both read in a top header of " << area << " (its AreaNScript.h, ...)";
    }
  }
}

// Area sources stay light to compile: of the standard library an area file
// includes only what weighs a few hundred lines (and <span>, for its factory
// table and load rows), and so do the topic headers every area file reaches
// the game through, all the way down: one <bit> in the object base once
// added some 4,500 lines to every area source. (Loading.h, for the
// descriptors alone, brings the load rows' <span>.)
TEST(Layers, AreaSourcesAndTheHeadersTheyReachStayLight) {
  const std::set<std::string> light = {"cassert", "cfloat", "climits", "cstddef", "cstdint", "initializer_list", "new"};
  for (const Include& include : IncludesUnder("game/areas")) {
    if (fs::exists(kRoot / include.target) || light.count(include.target) || include.target == "span") continue;
    ADD_FAILURE() << include.file << ": " << include.line
                  << "\n  an area file keeps to the light standard headers; what needs more goes into a "
                     "source file below game/areas/";
  }
  // Every project header a topic header reaches, and the chain to it.
  std::map<std::string, std::string> reached;
  std::vector<std::string> open;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGame / "areas" / "contract")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".h" || name == "Loading.h") continue;
    const std::string header = "game/areas/contract/" + name;
    reached[header] = header;
    open.push_back(header);
  }
  ASSERT_FALSE(open.empty()) << "no topic headers found";
  while (!open.empty()) {
    const std::string header = open.back();
    open.pop_back();
    std::ifstream in(kRoot / header);
    std::string line;
    while (std::getline(in, line)) {
      const std::string target = IncludedPath(header, line);
      if (target.empty()) continue;
      if (fs::exists(kRoot / target)) {
        if (reached.try_emplace(target, reached[header] + " -> " + target).second) open.push_back(target);
      } else if (!light.count(target)) {
        ADD_FAILURE() << reached[header] << ": " << line
                      << "\n  every area source reaches this through the contract; keep the header light and "
                         "move what needs <"
                      << target << "> into its source file";
      }
    }
  }
}

// An include is judged where its path leads, not as it is written: a path
// that climbs out of its folder with ".." (or is found beside the including
// file) into another area or room is refused as the direct include would
// be, and one that stays where it may is not.
TEST(Layers, APathIsJudgedWhereItLeads) {
  using Judge = std::string (*)(const Include&);
  const auto edgesOf = [](const Include& include) {
    const std::string layer = RoomOf(include.file);
    return OutsideTheEdges(layer, ReadLayers(layer), include);
  };
  struct Case {
    const char* file;
    const char* included;  // the include line's path, quoted
    std::function<std::string(const Include&)> judge;
    const char* refusal;  // what the refusal says; null when the include may stay
  };
  const Case cases[] = {
      {"game/areas/area3/stage/BGArea003.cpp", "game/areas/area3/../area4/Area4Script.h", Judge(&IntoAnotherArea),
       "area area3 includes area area4"},
      {"game/areas/area3/stage/BGArea003.cpp", "../../area4/Area4Script.h", Judge(&IntoAnotherArea),
       "area area3 includes area area4"},
      {"game/areas/common/BossKit.h", "game/areas/common/../area2/Area2Script.h", Judge(&IntoAnotherArea),
       "game/areas/common/ serves every area and includes none of them (area2)"},
      {"game/areas/area3/Area3Script.h", "game/areas/area3/./stage/BGArea003.h", Judge(&TopHeaderIntoItsSubFolder),
       "a top header of area3 includes its sub-folder stage/"},
      {"game/areas/area3/stage/BGArea003.cpp", "game/areas/../player/Player.h", Judge(&PastTheContract),
       "an area file includes of the game only game/areas/contract/"},
      {"game/screen/ScoreDisplay.cpp", "game/screen/../player/Player.h", edgesOf, "screen may not include player"},
      {"engine/render/RenderManager.cpp", "engine/render/../../game/system/GameGlobals.h", Judge(&OfALayerAbove),
       "engine/ may not include game/"},
      {"platform/os/Paths.cpp", "platform/../engine/base/GameHooks.h", Judge(&OfALayerAbove),
       "platform/ may not include engine/"},
      {"engine/texture/Texture.cpp", "engine/texture/../canvas/Canvas.h", edgesOf, "texture may not include canvas"},
      // Where the path stays within what the file may include.
      {"game/areas/area3/stage/BGArea003.cpp", "game/areas/area3/stage/../Area3Script.h", Judge(&IntoAnotherArea),
       nullptr},
      {"game/areas/area3/stage/BGArea003.cpp", "game/areas/area4/../contract/Objects.h", Judge(&PastTheContract),
       nullptr},
      {"game/screen/ScoreDisplay.cpp", "game/player/../objects/ShipFace.h", edgesOf, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.included);
    const std::string line = std::string("#include \"") + c.included + "\"";
    const std::string why = c.judge({c.file, line, IncludedPath(c.file, line)});
    if (c.refusal == nullptr) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << (why.empty() ? "not refused" : why);
    }
  }
}

}  // namespace
