#pragma once
// The stand-in tutorial recordings "replay\tutorial\section1.dat" to
// "section3.dat" beside the program, in the game's own replay file layout
// (game/save/ReplayFile.h).
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Frames a tutorial section's recording covers: the section's controller
// runs until its fade ends and hands over to the title (5820, 2940 and 5100
// frames for sections 1-3), plus a second of slack.
int TutorialRecordingFrames(int section);

// A plausible demonstration for section 1-3 with the default key
// assignments (FIGHTER button 0, ARMER 1, SP_ATK 2): the ship weaves over the
// field; section 1 shoots, section 2 also takes the armoured form, section 3
// also fires the special attack. The same words on every run.
std::vector<int32_t> TutorialInput(int section);

// Writes the three recordings below root; false when one failed.
bool WriteTutorialRecordings(const std::string& root);

}  // namespace assetgen
