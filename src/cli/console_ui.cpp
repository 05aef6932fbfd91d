/*
 * Prints the command-line flow UI to stderr. Every message is first recorded in messages_ as an id
 * or tag, then printed through PrintLine with a "zeltctl: " prefix. ReportProgress draws the bar
 * only when stderr is a terminal. PrintLine first ends an open bar, so each message starts on its
 * own line.
 */
#include "cli/console_ui.h"

#include <unistd.h>

#include <cstdio>

namespace zelt::cli {

// Only stderr (descriptor 2) is tested, as both the bar and the messages go there.
ConsoleUi::ConsoleUi(const StringTable* texts) : texts_(texts), terminal_(isatty(2) == 1) {}

void ConsoleUi::ReportProgress(unsigned done, unsigned total) {
  if (!terminal_ || total == 0) return;
  constexpr unsigned kWidth = 40;
  // With done 10 of total 40, filled is 10 of 40 columns and the percentage 25.
  const unsigned filled = done * kWidth / total;
  std::fprintf(stderr, "\r[%s%s] %3u%%", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, ' ').c_str(), done * 100 / total);
  std::fflush(stderr);
  // The bar stays open until done reaches total; the final call ends the line itself.
  bar_open_ = done < total;
  if (!bar_open_) std::fputs("\n", stderr);
}

void ConsoleUi::HideProgress() { EndBar(); }

void ConsoleUi::EndBar() {
  if (!bar_open_) return;
  std::fputs("\n", stderr);
  bar_open_ = false;
}

void ConsoleUi::PrintLine(const std::string& text) {
  EndBar();
  std::fprintf(stderr, "zeltctl: %s\n", text.c_str());
}

std::string ConsoleUi::TextOf(std::string_view string_id) const {
  std::string text = texts_ ? texts_->Text(string_id) : std::string();
  // An empty text, or no table at all, falls back to printing the id itself.
  return text.empty() ? std::string(string_id) : text;
}

void ConsoleUi::ShowMessage(std::string_view string_id) {
  messages_.emplace_back(string_id);
  PrintLine(TextOf(string_id));
}

void ConsoleUi::ShowNoDeviceMessage() {
  messages_.emplace_back("Str100");
  messages_.emplace_back("Str101");
  // Both ids are recorded, so messages().size() grows by two for this one printed line.
  PrintLine(TextOf("Str100") + "\n\n" + TextOf("Str101"));
}

void ConsoleUi::ShowNoAccessMessage(std::string_view explanation) {
  messages_.emplace_back("no access");
  PrintLine(std::string(explanation));
}

void ConsoleUi::ShowFileError(std::string_view text) {
  messages_.emplace_back("file error");
  PrintLine(std::string(text));
}

bool ConsoleUi::AskYesNo(std::string_view question) {
  messages_.emplace_back("question");
  PrintLine(std::string(question) +
            (yes_to_questions_ ? " Yes (--force)." : " No (--force says yes)."));
  return yes_to_questions_;
}

void ConsoleUi::ShowDeviceInUse(std::string_view explanation) {
  messages_.emplace_back("device in use");
  PrintLine(std::string(explanation));
}

}  // namespace zelt::cli
