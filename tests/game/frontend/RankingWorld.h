#pragma once
// A world for the after-game screens: the front-end world with a ranking
// table of known scores (put back afterwards), a count of the save file's
// writes instead of the writes, and the texts the glyphs put on the screen.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameHooks.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/frontend/RankingView.h"
#include "game/save/SaveData.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test {

class RankingWorld : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    savedTable_ = std::make_unique<std::vector<RankingEntry>>(std::begin(gRankingTable), std::end(gRankingTable));
    savedHooks_ = zet::GetGameHooks();
    Writes() = 0;
    zet::GetGameHooks().writeSaveData = [] {
      ++Writes();
      return true;
    };
    FillTable();
    gRankingViewCategory = 1;
    gRankingViewArea = 0;
    std::snprintf(gEntryName, sizeof gEntryName, "%16s", "");
  }
  void TearDown() override {
    std::copy(savedTable_->begin(), savedTable_->end(), gRankingTable);
    zet::GetGameHooks() = savedHooks_;
    gRankingViewCategory = 1;
    gRankingViewArea = 0;
    FrontEndWorld::TearDown();
  }

  // Every table: place p holds 1000 - 100 p, by "P<p>", area p % 6.
  static void FillTable() {
    for (int place = 0; place < 10; ++place)
      for (int slot = 0; slot < 32; ++slot)
        for (int area = 0; area < 10; ++area) Put(place, slot, area, static_cast<uint32_t>(1000 - 100 * place));
  }
  static int& Writes() {
    static int writes = 0;
    return writes;
  }
  static RankingEntry& Entry(int place, int slot, int area) { return gRankingTable[RankingIndex(area, slot, place)]; }
  static void Put(int place, int slot, int area, uint32_t score) {
    RankingEntry& e = Entry(place, slot, area);
    e = RankingEntry{};
    e.score = score;
    std::snprintf(e.name, sizeof e.name, "P%d", place);
    const std::string date = "2001/01/" + std::string(place < 9 ? "0" : "") + std::to_string(place + 1);
    std::snprintf(e.date, sizeof e.date, "%s", date.c_str());
    e.area = place % 6;
  }

  // The characters glyphs of class G show on the row at y, left to right
  // (blanks where a glyph shows a blank).
  template <class G>
  static std::string TextAt(float y) {
    std::map<float, char> line;
    for (G* g : All<G>())
      if (g->spriteBlock.y == y && g->workInt[G::kMode] == 1)
        line[g->spriteBlock.x] = static_cast<char>(g->spriteBlock.patternCell + 32);
    std::string text;
    for (const auto& [x, c] : line) text += c;
    return text;
  }

 private:
  std::unique_ptr<std::vector<RankingEntry>> savedTable_;
  zet::GameHooks savedHooks_;
};

}  // namespace core_test
