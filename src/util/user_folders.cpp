/*
 * Both lookups take the XDG variable only when it is an absolute path and otherwise build on an
 * absolute HOME. They return nothing when HOME is unset or relative.
 */
#include "util/user_folders.h"

#include <cstdlib>

namespace zelt {

std::optional<std::filesystem::path> UserDataFolder() {
  namespace fs = std::filesystem;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && fs::path(data_home).is_absolute()) return fs::path(data_home) / "zelt507k";
  const char* home = std::getenv("HOME");
  if (!home || !fs::path(home).is_absolute()) return std::nullopt;
  // Only the data folder gets the program's own subfolder.
  return fs::path(home) / ".local" / "share" / "zelt507k";
}

std::optional<std::filesystem::path> UserConfigHome() {
  namespace fs = std::filesystem;
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home && fs::path(config_home).is_absolute()) return fs::path(config_home);
  const char* home = std::getenv("HOME");
  if (!home || !fs::path(home).is_absolute()) return std::nullopt;
  return fs::path(home) / ".config";
}

}  // namespace zelt
