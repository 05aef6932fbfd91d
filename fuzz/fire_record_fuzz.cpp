// Feeds outside bytes to the fire macro record code: 24 bytes as the mouse or an imported fire
// image hands a record over, and event-line text as zeltctl's fire build reads it. Besides
// running under the address checks it holds the code to its promises: a record's lines build
// back to the events they were read from, a built record never holds more than 21 event bytes
// and always carries a valid checksum, and the fire page's edits never write past the record.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fire/fire_page.h"
#include "fire/fire_record.h"

namespace {

using zelt::FireRecord;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> SplitLines(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines = {"00"};
  std::string line;
  for (std::uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void CheckBuilt(const FireRecord& record) {
  const std::uint8_t length = record[1];
  if (length == 0) {
    Require(record == FireRecord{});
    return;
  }
  Require(length >= 2 && length <= 22);
  Require(zelt::FireRecordChecksumValid(record));
  Require(std::all_of(record.begin() + length + 2, record.end(), [](auto b) { return b == 0; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  FireRecord record{};
  std::copy_n(input.begin(), std::min(input.size(), record.size()), record.begin());

  // The lines of a record build back to exactly the events the walk read.
  const auto values = zelt::ParseFireRecord(record);
  const auto lines = zelt::FireRecordLines(record);
  if (!lines.empty()) {
    auto rebuilt = zelt::BuildFireRecord(lines, record[0] == 1);
    Require(rebuilt.ok());
    CheckBuilt(*rebuilt);
    const std::size_t events = rebuilt->at(1) == 0 ? 0 : rebuilt->at(1) - 1u;
    Require(std::equal(rebuilt->begin() + 2, rebuilt->begin() + 2 + events, record.begin() + 2));
    if (record[0] <= 1) {
      const auto again = zelt::ParseFireRecord(*rebuilt);
      Require(again.count == values.count && again.x == values.x && again.y == values.y &&
              again.interval == values.interval);
    }
  }

  // Text lines: whatever builds is a sound record whose lines build it again.
  if (input.size() > record.size()) {
    const auto text_lines = SplitLines(input.subspan(record.size()));
    if (auto built = zelt::BuildFireRecord(text_lines, true); built.ok()) {
      CheckBuilt(*built);
      const auto round = zelt::FireRecordLines(*built);
      if (!round.empty()) Require(zelt::BuildFireRecord(round, true).value() == *built);
    }
  }

  // The fire page edits this record as record 1; nothing but its own bytes may change.
  zelt::WorkingCopies copies;
  std::copy(record.begin(), record.end(), copies.fire_records.begin());
  zelt::FireColoursEditor colours;
  zelt::FirePage page(copies, colours);
  page.SelectGun(1);
  const std::string typed(input.begin() + std::min<std::size_t>(input.size(), 24),
                          input.begin() + std::min<std::size_t>(input.size(), 30));
  for (auto field : {zelt::FireField::kCount, zelt::FireField::kX, zelt::FireField::kY,
                     zelt::FireField::kYOffset, zelt::FireField::kInterval}) {
    page.EditField(1, field, typed);
  }
  Require(std::all_of(copies.fire_records.begin() + 24, copies.fire_records.end(),
                      [](auto b) { return b == 0; }));
  return 0;
}
