#pragma once
// A volley's headings against the ones its table gives, in any order: two
// headings two half-turns apart are one, so a volley fired about 0 matches
// its table however the game keeps them. A failure names the table's
// headings no shot flew along and the shots' headings the table does not
// give.
//
//   EXPECT_TRUE(area3_headings::HeadingsAre(made, {aim - 0.05f, aim, aim + 0.05f})) << "the volley at frame 150";
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace area3_headings {

// How far `heading` turns from `from`, brought into [-1, 1).
inline float Turn(float heading, float from) {
  float turn = heading - from;
  turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
  return turn;
}

inline testing::AssertionResult HeadingsAre(const std::vector<float>& made, const std::vector<float>& table,
                                            float within = 1e-5f) {
  std::vector<bool> used(made.size(), false);
  std::ostringstream missing, extra;
  missing.precision(7);
  extra.precision(7);
  size_t unmatched = 0;
  for (float want : table) {
    bool found = false;
    for (size_t i = 0; i < made.size() && !found; ++i) {
      if (!used[i] && std::fabs(Turn(made[i], want)) <= within) used[i] = found = true;
    }
    if (!found && unmatched++ < 12) missing << " " << want;
  }
  size_t extras = 0;
  for (size_t i = 0; i < made.size(); ++i)
    if (!used[i] && extras++ < 12) extra << " " << made[i];
  if (unmatched == 0 && extras == 0) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << made.size() << " shots, the table gives " << table.size();
  if (unmatched > 0) failure << "\n  the table's headings no shot flew along (" << unmatched << "):" << missing.str();
  if (extras > 0) failure << "\n  shots' headings the table does not give (" << extras << "):" << extra.str();
  return failure;
}

}  // namespace area3_headings
