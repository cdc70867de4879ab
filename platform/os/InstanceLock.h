#pragma once
// One copy of the game per user: a lock file under the application-data
// folder, held with flock for the life of the process. The kernel drops the
// lock when the process dies, however it dies.
#include <string>

namespace plat {

// True when this process holds the lock named name (taking it now, or
// already holding it). False when another process holds it. Nothing but the
// lock file and its folders is created, and only when they are missing.
bool AcquireInstanceLock(const std::string& name);

}  // namespace plat
