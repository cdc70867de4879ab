// Generates the stand-in data tree into the folder given on the command line.
#include <cstdio>

#include "tools/assetgen/DataTree.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n");
    return 2;
  }
  return assetgen::GenerateDataTree(argv[1]) ? 0 : 1;
}
