#pragma once
// Worker threads (the key poller, the recorders) run below normal priority, so the window stays
// responsive while they poll back to back.

namespace zelt {

// Lowers the calling thread's scheduling priority a few steps; does nothing where the platform
// has no per-thread priority. A refusal is harmless and ignored.
void LowerCurrentThreadPriority();

}  // namespace zelt
