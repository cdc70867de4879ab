# Writes OUTPUT, a C++ source holding the text of each wave file in WAVES
# (a ;-list of paths), so the generator needs no source tree when it runs:
#   cmake -DOUTPUT=... -DWAVES=a.waves;b.waves -P EmbedWaves.cmake
set(body "")
foreach(path IN LISTS WAVES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" text)
  string(FIND "${text}" ")waves\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the text )waves\" and cannot be embedded")
  endif()
  string(APPEND body "    {\"${name}\", R\"waves(${text})waves\"},\n")
endforeach()
set(source "// Written by EmbedWaves.cmake from tools/assetgen/maps; edit the wave files.
#include \"tools/assetgen/WaveFile.h\"

namespace assetgen {

const std::vector<EmbeddedWaveFile>& EmbeddedWaveFiles() {
  static const std::vector<EmbeddedWaveFile> files = {
${body}  };
  return files;
}

}  // namespace assetgen
")
file(WRITE "${OUTPUT}" "${source}")
