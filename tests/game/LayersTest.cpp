// The rooms of game/, engine/ and platform/ point one way: every include
// from one room into another follows an edge of the layer's layers.txt, and
// those edges have no cycle; no layer includes one above it. The
// areas reach the rest of the game only through the contract's topic
// headers (game/areas/contract/); no area includes another, and
// game/areas/common/ includes none; within an area, no two sub-folders
// include each other; area sources and the topic headers stay light.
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

struct Include {
  std::string file;  // under the source root
  std::string line;
  std::string from, to;  // rooms, or for IncludesOfLayer the layer it names
};

// Every include of a layer's file by another room of the same layer.
std::vector<Include> IncludesAcrossRooms(const std::string& layer) {
  const std::regex include(R"(^\s*#\s*include\s*["<])" + layer + R"(/([^/"]+)/[^">]*[">])");
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / layer)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const fs::path relative = fs::relative(path, kRoot / layer);
    if (!relative.has_parent_path()) continue;  // a file beside the rooms belongs to none
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, include)) continue;
      if (match[1] != RoomOf(relative))
        found.push_back({layer + "/" + relative.string(), line, RoomOf(relative), match[1]});
    }
  }
  return found;
}

// Every include by a layer's files of the layers named.
std::vector<Include> IncludesOfLayers(const std::string& layer, const std::set<std::string>& above) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([a-z]+)/[^">]*[">])");
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / layer)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, kInclude) && above.count(match[1]))
        found.push_back({fs::relative(path, kRoot).string(), line, layer, match[1]});
    }
  }
  return found;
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
    const std::vector<Include> includes = IncludesAcrossRooms(layer);
    ASSERT_FALSE(includes.empty()) << "no includes found under " << (kRoot / layer);
    for (const Include& include : includes) {
      const auto allowed = edges.find(include.from);
      EXPECT_TRUE(allowed != edges.end() && allowed->second.count(include.to))
          << include.file << ": " << include.line << "\n  " << include.from << " may not include " << include.to << " ("
          << layer << "/layers.txt); call up through a seam the upper room installs";
    }
  }
}

// app -> game -> engine -> platform: nothing includes a layer above it.
TEST(Layers, NoLayerIncludesOneAboveIt) {
  const std::map<std::string, std::set<std::string>> above = {
      {"game", {"app"}}, {"engine", {"app", "game"}}, {"platform", {"app", "game", "engine"}}};
  for (const auto& [layer, upper] : above) {
    for (const Include& include : IncludesOfLayers(layer, upper)) {
      ADD_FAILURE() << include.file << ": " << include.line << "\n  " << layer << "/ may not include " << include.to
                    << "/, which stands above it";
    }
  }
}

// Every include of a game/areas/ file: the folder it is in (the part of the
// path below game/areas/, "" for the root) and the file it names.
struct AreaInclude {
  std::string file;
  std::string line;
  std::string folder;  // "area1", "common", "contract", "" ...
  std::string target;  // the path included, from the source root
};

std::vector<AreaInclude> IncludesOfAreas() {
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
  const fs::path areas = kGame / "areas";
  std::vector<AreaInclude> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(areas)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const fs::path relative = fs::relative(path, areas);
    const std::string folder = relative.has_parent_path() ? relative.begin()->string() : "";
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, kInclude))
        found.push_back({"game/areas/" + relative.string(), line, folder, match[1]});
    }
  }
  return found;
}

// The area folder a path names ("area2" for game/areas/area2/boss/GSBoss02.h),
// or "" when it names none: the folders of game/areas/ other than common/
// and contract/ are areas.
std::string AreaOf(const std::string& path) {
  static const std::string kAreas = "game/areas/";
  if (path.rfind(kAreas, 0) != 0) return "";
  const std::string rest = path.substr(kAreas.size());
  const size_t slash = rest.find('/');
  if (slash == std::string::npos) return "";
  const std::string folder = rest.substr(0, slash);
  return folder == "common" || folder == "contract" ? "" : folder;
}

TEST(Layers, AreasReachTheGameOnlyThroughTheirContract) {
  const std::vector<AreaInclude> includes = IncludesOfAreas();
  ASSERT_FALSE(includes.empty()) << "no includes found under game/areas";
  for (const AreaInclude& include : includes) {
    if (include.folder == "contract") continue;
    const bool game = include.target.rfind("game/", 0) == 0;
    if (game && include.target.rfind("game/areas/", 0) != 0) {
      ADD_FAILURE() << include.file << ": " << include.line
                    << "\n  an area file includes of the game only game/areas/contract/ (a topic header) for what "
                       "it uses of it";
    }
  }
}

TEST(Layers, NoAreaIncludesAnotherAndCommonIncludesNone) {
  for (const AreaInclude& include : IncludesOfAreas()) {
    const std::string to = AreaOf(include.target);
    if (to.empty() || include.folder.empty() || to == include.folder) continue;
    if (include.folder == "common" || include.folder == "contract") {
      ADD_FAILURE() << include.file << ": " << include.line << "\n  game/areas/" << include.folder
                    << "/ serves every area and includes none of them (" << to << ")";
    } else {
      ADD_FAILURE() << include.file << ": " << include.line << "\n  area " << include.folder << " includes area " << to
                    << "; what two areas share lives in game/areas/common/";
    }
  }
}

// Within an area its sub-folders (stage/, enemies/, boss/ ...) include each
// other one way only: no circle runs between them. The area's top files
// are leaves: its top headers (AreaN.h, AreaNModels.h, AreaNScript.h ...)
// include none of its sub-folders, so that what two sub-folders both read
// goes there without tying them together.
TEST(Layers, NoTwoSubFoldersOfAnAreaIncludeEachOther) {
  ASSERT_EQ(CyclesIn({{"stage", {"boss"}}, {"boss", {"stage"}}}).size(), 1u) << "a two-way include is a circle";
  // The sub-folder of an area's file ("" for its top files): "boss" for
  // game/areas/area3/boss/GSBoss03.h.
  const auto subFolder = [](const std::string& path, const std::string& area) {
    const std::string rest = path.substr(std::string("game/areas/").size() + area.size() + 1);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
  };
  std::map<std::string, Edges> edges;                                  // by area
  std::map<std::pair<std::string, std::string>, std::string> example;  // an include for each edge
  for (const AreaInclude& include : IncludesOfAreas()) {
    const std::string area = AreaOf(include.file);
    if (area.empty() || AreaOf(include.target) != area) continue;
    const std::string from = subFolder(include.file, area), to = subFolder(include.target, area);
    if (from.empty()) {
      if (!to.empty() && include.file.ends_with(".h")) {
        ADD_FAILURE() << include.file << ": " << include.line << "\n  a top header of " << area
                      << " includes its sub-folder " << to << "/: the area's top headers are leaves";
      }
      continue;
    }
    if (to.empty() || to == from) continue;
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
  for (const AreaInclude& include : IncludesOfAreas()) {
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
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
  while (!open.empty()) {
    const std::string header = open.back();
    open.pop_back();
    std::ifstream in(kRoot / header);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string target = match[1];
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

}  // namespace
