#pragma once
// The data tree the build generated beside the program. Tests that check the
// stand-in assets read it instead of generating the whole set again.
#include <string>

namespace testing_support {

// Native folder with a trailing '/'.
std::string GeneratedDataTree();

// Links the generated textures, meshes, maps and system files one by one into
// a test's private program folder (native, as ScopedProgramFolder::program()
// gives it), leaving out `leaveOut`, a native name below the program folder
// such as "map/enemy01.dat". A test may then put its own file in that place.
void LinkGeneratedDataTree(const std::string& program, const std::string& leaveOut = "");

// Copies one generated file, a native name below the data tree such as
// "map/enemy01.dat", to the same place in a test's private program folder.
void CopyGeneratedFile(const std::string& program, const std::string& name);

}  // namespace testing_support
