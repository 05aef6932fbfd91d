/*
 * Keeps each driver id's memory in a file driver-XXXX.bin of one folder and serves driver requests
 * against it. Enumerate turns file names into interface paths and Open turns a path back into a
 * file. The handle rereads the file on every request, so nothing is cached and a file removed
 * after Open fails the next request. Install creates an empty file and keeps an existing one.
 */
#include "device/linux/local_filter_driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "device/driver_memory.h"
#include "util/file_io.h"
#include "util/file_lock.h"
#include "util/user_folders.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;

// 54 characters, so the id that follows sits at positions 55 to 58.
constexpr std::string_view kPathPrefix = "zelt507k-driver#{6A1F0C3D-52E7-4B9A-A1D4-3C8E7F20B915}";
// Open skips exactly this many characters before the id, so this length fixes where the id sits in
// each path.
static_assert(kPathPrefix.size() == 54);

constexpr std::string_view kFilePrefix = "driver-";
constexpr std::string_view kFileSuffix = ".bin";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Most significant digit first: 0x1A2B gives shifts 12, 8, 4, 0 and so "1A2B"; 0xF gives "000F".
std::string IdHex(std::uint16_t id) {
  std::string hex(4, '0');
  for (std::size_t i = 0; i < 4; ++i) hex[i] = kHexDigits[(id >> (12 - 4 * i)) & 0xF];
  return hex;
}

// The id of a canonical upper-case hexadecimal quartet; nothing for anything else, so that every
// id has exactly one file and one path.
std::optional<std::uint16_t> ParseIdHex(std::string_view hex) {
  if (hex.size() != 4) return std::nullopt;
  std::uint16_t id = 0;
  for (char c : hex) {
    const char* digit = std::strchr(kHexDigits, c);
    // std::strchr also finds the terminating NUL of kHexDigits, which would make '\0' digit 16.
    // Lower-case letters are not in the table and are refused.
    if (c == '\0' || !digit) return std::nullopt;
    id = static_cast<std::uint16_t>(id * 16 + (digit - kHexDigits));
  }
  return id;
}

std::string FileName(std::uint16_t id) {
  return std::string(kFilePrefix) + IdHex(id) + std::string(kFileSuffix);
}

// So driver-1a2b.bin or driver-01A2B.bin is ignored, not listed.
std::optional<std::uint16_t> IdFromFileName(std::string_view name) {
  if (!name.starts_with(kFilePrefix) || !name.ends_with(kFileSuffix)) return std::nullopt;
  name.remove_prefix(kFilePrefix.size());
  name.remove_suffix(kFileSuffix.size());
  return ParseIdHex(name);
}

class LocalDriverHandle final : public DriverHandle {
 public:
  explicit LocalDriverHandle(fs::path file) : file_(std::move(file)) {}

  Status Control(std::uint32_t code, std::span<const std::uint8_t> input,
                 std::span<std::uint8_t> output) override {
    // Other codes only read: the bytes are never written back, so no lock is taken.
    if (code != kDriverWriteRequest) {
      // Only the bytes up to the end of the requested range are needed.
      const auto range = ReadDriverRequestHeader(input);
      if (!range) return Error{"filter driver request", "Invalid argument"};
      const std::uint64_t end = std::uint64_t{range->address} + range->length;
      // Example: address 0x10, length 4 reads at most 0x14 bytes; a shorter file comes back short.
      auto memory = ReadFileBytes(
          file_, static_cast<std::size_t>(std::min<std::uint64_t>(end, kMaxDriverMemory)));
      if (!memory) return memory.error();
      return ServeDriverRequest(*memory, code, input, output);
    }
    // Read, changed and replaced under the memory's lock, so two programs writing at once do not
    // lose each other's bytes.
    auto lock = LockFileForChange(file_);
    if (!lock) return lock.error();
    // Read one byte past the limit to tell a file that is already too long, which rewriting
    // would cut short.
    auto memory = ReadFileBytes(file_, kMaxDriverMemory + 1);
    if (!memory) return memory.error();
    if (memory->size() > kMaxDriverMemory) {
      return Error{"filter driver write", file_.string() + " is larger than the driver memory"};
    }
    bool changed = false;
    // When ServeDriverRequest reports no change, the file is not rewritten.
    if (Status served = ServeDriverRequest(*memory, code, input, output, &changed); !served) {
      return served;
    }
    return changed ? WriteFileAtomic(file_, *memory) : Ok();
  }

 private:
  fs::path file_;
};

}  // namespace

LocalFilterDriver::LocalFilterDriver(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> LocalFilterDriver::DefaultFolder() {
  auto data = UserDataFolder();
  if (!data) return std::nullopt;
  return *data / "driver";
}

std::string LocalFilterDriver::InterfacePath(std::uint16_t driver_id) {
  return MakeDriverInterfacePath(kPathPrefix, driver_id);
}

// A missing folder is an empty list; a folder that cannot be checked or iterated is an error.
// Entries whose type cannot be read are skipped, and ids are sorted since directory order is
// unspecified.
Result<std::vector<std::string>> LocalFilterDriver::Enumerate() {
  std::error_code ec;
  std::vector<std::string> paths;
  if (!fs::exists(folder_, ec)) {
    if (ec) return Error{"stat " + folder_.string(), ec.message()};
    return paths;
  }
  std::vector<std::uint16_t> ids;
  fs::directory_iterator it(folder_, ec);
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    auto id = IdFromFileName(it->path().filename().string());
    std::error_code type_ec;
    if (id && it->is_regular_file(type_ec)) ids.push_back(*id);
  }
  if (ec) return Error{"opendir " + folder_.string(), ec.message()};
  std::sort(ids.begin(), ids.end());
  for (std::uint16_t id : ids) paths.push_back(InterfacePath(id));
  return paths;
}

// Whatever follows the prefix must be exactly four canonical digits, so anything after the id is
// refused as No such device.
Result<std::unique_ptr<DriverHandle>> LocalFilterDriver::Open(const std::string& path) {
  std::string_view view(path);
  const Error no_such{"open " + path, "No such device"};
  if (!view.starts_with(kPathPrefix)) return no_such;
  auto id = ParseIdHex(view.substr(kPathPrefix.size()));
  if (!id) return no_such;
  fs::path file = folder_ / FileName(*id);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    return Error{"open " + file.string(), ec ? ec.message() : "not a regular file"};
  }
  return std::unique_ptr<DriverHandle>(std::make_unique<LocalDriverHandle>(std::move(file)));
}

// O_EXCL keeps an existing memory from being truncated. A regular file already there counts as
// installed; anything else there, or any other open failure, is an error.
Status LocalFilterDriver::Install(std::uint16_t driver_id) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return Error{"cannot create " + folder_.string(), ec.message()};
  const fs::path file = folder_ / FileName(driver_id);
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    if (err == EEXIST && fs::is_regular_file(file, ec)) return Ok();
    return Error{"cannot create " + file.string(), std::generic_category().message(err)};
  }
  ::close(fd);
  return Ok();
}

}  // namespace zelt
