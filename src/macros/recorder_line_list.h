#pragma once
// Where the macro recorder puts its lines: the selected macro's event-line list and its content
// list. The macro editor implements it.

#include <string>

namespace zelt {

// The macro's event-line list and its content list, as the recorder fills them. Line 0 is the
// delay-mode line; row r of the content list shows line r + 1.
class RecorderLineList {
 public:
  virtual ~RecorderLineList() = default;
  virtual bool empty() const = 0;
  // Adds a line at the end, with its row.
  virtual void AppendLine(const std::string& line) = 0;
  // Adds a line before event line `line_index` (1 = before the first event), with its row.
  virtual void InsertLine(int line_index, const std::string& line) = 0;
  virtual int row_count() const = 0;
  virtual void SelectRow(int row) = 0;
};

}  // namespace zelt
