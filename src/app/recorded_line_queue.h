#pragma once
// The recorder's line list as seen from its own threads: it counts the lines the recorder added
// (so the recorder's questions are answered at once, under its lock) and queues each addition
// and selection for the user-interface thread, which takes them in the order they came.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "macros/recorder_line_list.h"

namespace zelt {

// One change the recorder made to the list.
struct RecordedLineOp {
  enum class Kind { kAppend, kInsert, kSelect };
  Kind kind = Kind::kAppend;
  int index = 0;  // kInsert: the event line index; kSelect: the row
  std::string line;
  friend bool operator==(const RecordedLineOp&, const RecordedLineOp&) = default;
};

class RecordedLineQueue final : public RecorderLineList {
 public:
  // Called on the recorder's threads after each queued change; it must only hand a call of Take
  // to the user-interface thread (it runs under the recorder's lock).
  void SetWaiting(std::function<void()> waiting) { waiting_ = std::move(waiting); }
  // A new recording over a list that holds `line_count` lines; nothing is waiting.
  void Reset(int line_count);
  std::vector<RecordedLineOp> Take();

  bool empty() const override;
  void AppendLine(const std::string& line) override;
  void InsertLine(int line_index, const std::string& line) override;
  int row_count() const override;
  void SelectRow(int row) override;

 private:
  void Queue(RecordedLineOp op);

  std::function<void()> waiting_;
  mutable std::mutex mutex_;
  int line_count_ = 0;
  std::vector<RecordedLineOp> waiting_ops_;
};

}  // namespace zelt
