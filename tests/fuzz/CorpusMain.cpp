// Writes the fuzz targets' seed corpora (tools/assetgen/FuzzCorpus.h) into the
// folder given on the command line, one sub-folder per target.
#include <cstdio>

#include "tools/assetgen/FuzzCorpus.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_corpus_writer OUTPUT_FOLDER\n");
    return 2;
  }
  return assetgen::WriteFuzzCorpora(argv[1]) ? 0 : 1;
}
