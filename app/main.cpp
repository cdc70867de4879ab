// KORVANTH Second.
#include "engine/files/Log.h"

int main() {
  zet::StartLog();
  return 0;
}
