#include "platform/os/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdio>
#include <ctime>

namespace plat {

LocalTime GetLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

OsVersion GetOsVersion() {
  OsVersion v{0, 0, 0, 0, {}};
  utsname u{};
  if (uname(&u) != 0) return v;
  std::sscanf(u.release, "%u.%u.%u", &v.major, &v.minor, &v.build);
  v.platformId = 2;  // an NT-class system, as far as the log is concerned
  v.servicePack = std::string(u.sysname) + " " + u.version;
  return v;
}

}  // namespace plat
