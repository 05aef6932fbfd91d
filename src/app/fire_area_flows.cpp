// The fire macro writes of EEPROM mode: the gun key confirm's four writes and the raw fire image
// import. Both run inside a command session and only when the mouse is ready and its memory type
// known; otherwise nothing is written.

#include <algorithm>

#include "app/storage_flows.h"
#include "device/device_memory.h"

namespace zelt {
namespace {

// Keeps the image a copy of the mouse's memory after a region of it was written.
template <typename Copy>
void NoteWritten(DataBuf& image, Region region, const Copy& copy) {
  std::copy(copy.begin(), copy.end(), RegionOf(image, region).begin());
}

// Opens a session, runs `write` (a Status) when the mouse may be written, closes the session.
template <typename Write>
FlowOutcome InReadySession(FlowContext& c, Write write) {
  c.BeginFlow();
  FlowOutcome outcome = FlowOutcome::kDone;
  const SessionStart session = OpenSession(c.link);
  if (!session.usable()) {
    outcome = FlowOutcome::kSessionRefused;
  } else {
    outcome = session.memory_readable() ? c.WriteOutcome(write()) : FlowOutcome::kNotReady;
    outcome = c.CloseSessionAfter(outcome);
  }
  c.EndFlow();
  return outcome;
}

}  // namespace

FlowOutcome WriteFireMacros(FlowContext& c) {
  AppState& state = c.state;
  WorkingCopies& copies = state.copies;
  // The tables go out as the engineer page's fields hold them (an apply would write the same).
  for (int macro = 0; macro < static_cast<int>(kFireMacroCount); ++macro) {
    PutWithComplement(copies.y_offsets, layout::y_offsets::EntryOf(static_cast<std::size_t>(macro)),
                      static_cast<std::uint8_t>(
                          static_cast<std::int8_t>(state.editors.engineer.y_offset(macro))));
  }
  state.editors.fire_colours.WriteTo(copies.fire_colours);
  PutFireRecords(copies);
  return InReadySession(c, [&]() -> Status {
    const struct {
      Region region;
      std::span<const std::uint8_t> bytes;
    } writes[] = {{regions::kFireCodes, copies.fire_codes},
                  {regions::kYOffsets, copies.y_offsets},
                  {regions::kFireColours, copies.fire_colours},
                  {regions::kFireArea, copies.fire_area}};
    for (const auto& write : writes) {
      if (Status written = WriteMemoryVerified(c.link, c.ui, write.region.offset,
                                               write.region.length, write.bytes);
          !written) {
        return written;
      }
      NoteWritten(state.data_buf, write.region, write.bytes);
    }
    return Ok();
  });
}

FlowOutcome ImportFireImage(FlowContext& c, std::span<const std::uint8_t> image) {
  WorkingCopies& copies = c.state.copies;
  // A short file replaces only as much of the area as it reaches, and only that much is written:
  // the rest of the mouse's area stays as it is, whatever the copy holds there.
  const auto covered = static_cast<std::uint16_t>(std::min(image.size(), copies.fire_area.size()));
  FireAreaCopy area = copies.fire_area;
  std::copy_n(image.begin(), covered, area.begin());
  return InReadySession(c, [&]() -> Status {
    if (covered == 0) return Ok();
    if (Status written =
            WriteMemoryVerified(c.link, c.ui, regions::kFireArea.offset, covered, area);
        !written) {
      return written;
    }
    copies.fire_area = area;
    std::copy_n(area.begin(), covered, RegionOf(c.state.data_buf, regions::kFireArea).begin());
    // The working records follow, so a later confirm or apply does not write the old records
    // back over the imported ones.
    CopyFireRecords(copies);
    return Ok();
  });
}

}  // namespace zelt
