#pragma once
// A file the user chose to write, with what to do when something is already there.

#include <filesystem>

namespace zelt {

enum class Overwrite {
  kReplace,  // the dialog or the command line already decided: replace it
  kRefuse,   // keep what is there and say so
  kAsk,      // ask the user first
};

struct FileChoice {
  std::filesystem::path path;
  Overwrite overwrite = Overwrite::kAsk;
};

}  // namespace zelt
