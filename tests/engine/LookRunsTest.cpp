// Draws of one look brought together in a blended queue: only past draws
// whose order cannot show (apart on the screen, or both additive), never past
// a draw that stays, and in their own order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/DrawBlocks.h"
#include "engine/render/LookRuns.h"

namespace {

using zet::LookItem;
using zet::RequestHeader;
using zet::ScreenBox;

// Two looks told apart by their texture.
zet::CzetTexture* const kLookA = reinterpret_cast<zet::CzetTexture*>(0x10);
zet::CzetTexture* const kLookB = reinterpret_cast<zet::CzetTexture*>(0x20);

constexpr ScreenBox kLeft{0, 0, 10, 10}, kRight{20, 0, 30, 10}, kFarRight{40, 0, 50, 10}, kAcross{0, 0, 30, 10};
constexpr ScreenBox kNowhere{NAN, 0, 10, 10};

struct Draw {
  char name;  // A or B for the look, then a digit
  int32_t blendMode;
  ScreenBox box;
  bool movable = true;
};

// The names of the draws in the order GroupLooks leaves them.
std::string Grouped(const std::vector<Draw>& draws) {
  std::vector<RequestHeader> headers(draws.size());
  std::vector<LookItem> items;
  for (size_t i = 0; i < draws.size(); ++i) {
    headers[i].kind = zet::kDrawBillboard;
    headers[i].texture = draws[i].name == 'A' ? kLookA : kLookB;
    headers[i].blendMode = draws[i].blendMode;
    items.push_back({&headers[i], draws[i].box, draws[i].movable});
  }
  zet::GroupLooks(items);
  std::string order;
  for (const LookItem& item : items) order += std::to_string(item.request - headers.data());
  return order;
}

TEST(LookRuns, DrawsJoinTheirLookOnlyWhereTheOrderCannotShow) {
  using namespace zet;
  struct Case {
    std::string what;
    std::vector<Draw> draws;
    std::string order;  // by index into draws
  };
  const std::vector<Case> cases = {
      {"apart: the third joins the first",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kRight}, {'A', kBlendAlpha, kFarRight}},
       "021"},
      {"overlapping blended draws keep their order",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kAcross}, {'A', kBlendAlpha, kRight}},
       "012"},
      {"additive draws pass one another where they overlap",
       {{'A', kBlendAdd, kLeft}, {'B', kBlendAddNoDepth, kAcross}, {'A', kBlendAdd, kRight}},
       "021"},
      {"an additive draw does not pass a blended one it overlaps",
       {{'A', kBlendAdd, kLeft}, {'B', kBlendScreen, kAcross}, {'A', kBlendAdd, kRight}},
       "012"},
      {"nothing passes a draw that stays",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kRight, false}, {'A', kBlendAlpha, kFarRight}},
       "012"},
      {"a draw that keeps the states before it stays",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendKeep, kRight}, {'A', kBlendAlpha, kFarRight}},
       "012"},
      {"the draw before one that keeps its states stays",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kRight}, {'A', kBlendAlpha, kFarRight}, {'B', kBlendKeep, kLeft}},
       "0123"},
      {"a draw that writes depth stays",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendOpaque, kRight}, {'A', kBlendAlpha, kFarRight}},
       "012"},
      {"a box that is not a number stays",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kRight}, {'A', kBlendAlpha, kNowhere}},
       "012"},
      {"each draw moves back past what it does not overlap",
       {{'A', kBlendAlpha, kLeft}, {'B', kBlendAlpha, kRight}, {'A', kBlendAlpha, kRight}, {'B', kBlendAlpha, kLeft}},
       "0132"},
      {"a look's draws keep their order",
       {{'A', kBlendAlpha, kLeft},
        {'B', kBlendAlpha, kRight},
        {'A', kBlendAlpha, kLeft},
        {'B', kBlendAlpha, kRight},
        {'A', kBlendAlpha, kLeft}},
       "02413"},
  };
  for (const Case& c : cases) EXPECT_EQ(Grouped(c.draws), c.order) << c.what;
}

}  // namespace
