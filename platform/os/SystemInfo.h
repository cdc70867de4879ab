#pragma once
#include <string>

namespace plat {

struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime GetLocalTime();

// The values the start-of-log line reports about the operating system.
struct OsVersion {
  unsigned major, minor, build, platformId;
  std::string servicePack;  // the kernel's version text here
};
OsVersion GetOsVersion();

}  // namespace plat
