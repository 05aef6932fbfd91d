#pragma once
// The seam between the recorder and the hidden fire editor: the recorder hands over each event
// line it records, with the time since the previous one, and asks whether to go on.

#include <cstdint>
#include <string>

namespace zelt {

class FireRecordingSink {
 public:
  virtual ~FireRecordingSink() = default;

  // A recording begins: the sink clears what it held.
  virtual void RecordingStarted() = 0;
  // One recorded event line ("1 LeftKey CODE:00A1", ...) and the milliseconds since the previous
  // one (ignored for the first). False when the sink is full: the line was not taken and the
  // recorder should stop.
  virtual bool LineRecorded(const std::string& line, std::uint32_t ms_since_previous) = 0;
  // The recording ended (by the user or because the sink was full).
  virtual void RecordingStopped() = 0;
};

}  // namespace zelt
