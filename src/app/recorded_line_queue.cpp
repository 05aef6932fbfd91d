/*
 * Each change the recorder reports is counted and queued under mutex_, then the waiting hook is
 * called; Take hands over the whole batch in arrival order and leaves the queue empty.
 */
#include "app/recorded_line_queue.h"

#include <utility>

namespace zelt {

// The count starts from the lines the list already holds, so empty and row_count see them as well
// as new ones.
void RecordedLineQueue::Reset(int line_count) {
  std::lock_guard lock(mutex_);
  line_count_ = line_count;
  waiting_ops_.clear();
}

std::vector<RecordedLineOp> RecordedLineQueue::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(waiting_ops_, {});
}

bool RecordedLineQueue::empty() const {
  std::lock_guard lock(mutex_);
  return line_count_ == 0;
}

int RecordedLineQueue::row_count() const {
  std::lock_guard lock(mutex_);
  // One less than the line count: three lines give 2.
  return line_count_ - 1;
}

void RecordedLineQueue::AppendLine(const std::string& line) {
  Queue({RecordedLineOp::Kind::kAppend, 0, line});
}

void RecordedLineQueue::InsertLine(int line_index, const std::string& line) {
  Queue({RecordedLineOp::Kind::kInsert, line_index, line});
}

void RecordedLineQueue::SelectRow(int row) { Queue({RecordedLineOp::Kind::kSelect, row, {}}); }

void RecordedLineQueue::Queue(RecordedLineOp op) {
  {
    std::lock_guard lock(mutex_);
    // A selection adds no line, so only appends and inserts raise the count.
    if (op.kind != RecordedLineOp::Kind::kSelect) ++line_count_;
    waiting_ops_.push_back(std::move(op));
  }
  // Called after the lock is released, so the hook may call Take without blocking on mutex_.
  if (waiting_) waiting_();
}

}  // namespace zelt
