// Generates the stand-in data tree into the folder given on the command line,
// or with --fuzz-corpus the fuzz targets' seed corpora.
#include <cstdio>
#include <cstring>

#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/FuzzCorpus.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--fuzz-corpus") == 0) return assetgen::WriteFuzzCorpora(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n       assetgen --fuzz-corpus OUTPUT_FOLDER\n");
    return 2;
  }
  return assetgen::GenerateDataTree(argv[1]) ? 0 : 1;
}
