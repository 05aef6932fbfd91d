#pragma once
// What every fuzz target with files shares: a check that stops the run, and a scratch folder of
// the process's own, removed at exit.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zelt::fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// One folder per process, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelt-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace zelt::fuzz
