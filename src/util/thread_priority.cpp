#include "util/thread_priority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zelt {

void LowerCurrentThreadPriority() {
#ifdef __linux__
  // On Linux the nice value belongs to the thread, so this leaves the user-interface thread alone.
  constexpr int kBelowNormal = 5;
  const auto thread_id = static_cast<id_t>(syscall(SYS_gettid));
  const int current = getpriority(PRIO_PROCESS, thread_id);
  setpriority(PRIO_PROCESS, thread_id, current + kBelowNormal);
#endif
}

}  // namespace zelt
