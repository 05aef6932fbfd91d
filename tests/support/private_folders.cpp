// Every test program runs with a home, XDG folders and a runtime folder of its own, made fresh
// before the program's first test and removed when it ends: no test reads the developer's
// settings, macro library or pointer values, and none writes into them. Programs the tests start
// inherit the same folders (or get fresh ones of their own, see run_program.h).

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zelt::test_support {
namespace {

class PrivateFolders {
 public:
  PrivateFolders() : owner_(::getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelt-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    Set("HOME", "home");
    Set("XDG_CONFIG_HOME", "home/.config");
    Set("XDG_DATA_HOME", "home/.local/share");
    Set("XDG_STATE_HOME", "home/.local/state");
    Set("XDG_CACHE_HOME", "home/.cache");
    // mkdtemp made the root with mode 0700, as a runtime folder must be.
    Set("XDG_RUNTIME_DIR", "runtime");
  }
  ~PrivateFolders() {
    // A forked child that ends through exit() must not take its parent's folders with it.
    if (::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  PrivateFolders(const PrivateFolders&) = delete;
  PrivateFolders& operator=(const PrivateFolders&) = delete;

 private:
  void Set(const char* name, const char* folder) {
    const std::filesystem::path path = root_ / folder;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) std::abort();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    ::setenv(name, path.c_str(), 1);
  }

  pid_t owner_;
  std::filesystem::path root_;
};

const PrivateFolders private_folders;

}  // namespace
}  // namespace zelt::test_support
