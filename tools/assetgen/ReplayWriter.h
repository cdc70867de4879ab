#pragma once
// The tutorial recordings "replay\tutorial\section1.dat" to "section3.dat"
// beside the program, in the game's own replay file layout
// (game/save/ReplayFile.h), holding the scripted input of
// tools/assetgen/TutorialScript.h.
#include <string>

namespace assetgen {

// Writes the three recordings below root; false when one failed.
bool WriteTutorialRecordings(const std::string& root);

}  // namespace assetgen
