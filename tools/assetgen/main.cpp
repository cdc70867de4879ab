// Generates the stand-in data tree into the folder given on the command line;
// with --contact-sheets it also writes one overview PNG per scene block.
#include <cstdio>
#include <string>

#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/TextureArt.h"

int main(int argc, char** argv) {
  const bool sheets = argc == 4 && std::string(argv[2]) == "--contact-sheets";
  if (argc != 2 && !sheets) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER [--contact-sheets SHEET_FOLDER]\n");
    return 2;
  }
  bool ok = assetgen::GenerateDataTree(argv[1]);
  if (sheets) ok = assetgen::WriteContactSheets(argv[1], argv[3]) && ok;
  return ok ? 0 : 1;
}
