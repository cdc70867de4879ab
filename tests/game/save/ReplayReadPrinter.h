#pragma once
// How a replay read's result shows in a failure: by its name and what it
// means, not as the bytes of an enum. Every test that compares a
// ReplayRead includes this, so all of them print it the same way.
#include <ostream>

#include "game/save/ReplayFile.h"

// Found by GoogleTest beside the enum, in the global namespace.
inline void PrintTo(ReplayRead result, std::ostream* os) {
  switch (result) {
    case ReplayRead::kMissing:
      *os << "ReplayRead::kMissing (no such file, or no folder)";
      return;
    case ReplayRead::kRefused:
      *os << "ReplayRead::kRefused (there, but unreadable, short or out of range)";
      return;
    case ReplayRead::kRead:
      *os << "ReplayRead::kRead";
      return;
  }
  *os << "ReplayRead " << static_cast<int>(result) << " (none of its values)";
}
