// The application session zeltctl's device and configuration commands run in, made from the
// global options.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/settings.h"
#include "cli/cli.h"
#include "perf/pointer_ini_store.h"
#if defined(__linux__)
#include "device/linux/local_filter_driver.h"
#endif

namespace zelt::cli {
namespace {

namespace fs = std::filesystem;

// A file a run may read or write, and what it is to the run.
struct RunFile {
  fs::path path;
  std::string what;
};

// The files a run may read or write, as far as they are known before the command runs: the
// virtual mouse's state files, every file of the macro folder and of the driver stand-in's
// folder, the settings and pointer settings files, and whatever the command's arguments name.
std::vector<RunFile> FilesOfTheRun(const Context& context, AppSession& session) {
  std::vector<RunFile> files;
  if (!context.options.virtual_state.empty()) {
    files.push_back({context.options.virtual_state, "the virtual mouse's state file"});
    files.push_back({context.options.virtual_state + ".driver", "the virtual driver's state file"});
  }
  std::vector<std::pair<fs::path, std::string>> folders = {
      {session.state().macro_folder, "a file of the macro folder"}};
#if defined(__linux__)
  if (auto driver = LocalFilterDriver::DefaultFolder()) {
    folders.emplace_back(*driver, "a file of the filter driver's memory");
  }
#endif
  for (const auto& [folder, what] : folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      files.push_back({it->path(), what});
    }
  }
  if (auto settings = UserSettingsPathFromEnvironment()) {
    files.push_back({*settings, "the settings file"});
  }
  if (auto pointer = PointerIniStore::DefaultPath()) {
    files.push_back({*pointer, "the pointer settings file"});
  }
  for (const std::string& arg : context.args) {
    files.push_back({arg, "a file the command names"});
  }
  return files;
}

// The file of `files` that is the open file `trace` (same device and inode), if any.
const RunFile* SameFile(const struct stat& trace, const std::vector<RunFile>& files) {
  for (const RunFile& file : files) {
    struct stat other {};
    if (::stat(file.path.c_str(), &other) == 0 && other.st_dev == trace.st_dev &&
        other.st_ino == trace.st_ino) {
      return &file;
    }
  }
  return nullptr;
}

// Opens the trace file for writing. A symbolic link is not followed to a regular file, and a
// file the run also uses is refused, both before anything was written to it; only then is a
// regular file emptied. A FIFO nobody reads fails at once instead of blocking.
std::FILE* OpenTraceFile(const Context& context, AppSession& session, int& code) {
  const std::string& path = context.options.trace_path;
  // Listed before the trace file may be created, so a new one is not taken for one of them.
  const std::vector<RunFile> files = FilesOfTheRun(context, session);
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  bool created = false;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  bool link = false;
  if (fd < 0 && errno == ELOOP) {
    // A link to a device or a pipe (/dev/stderr) is followed: nothing there can be emptied.
    link = true;
    fd = ::open(path.c_str(), kFlags & ~O_NOFOLLOW);
  }
  if (fd < 0) {
    code = Fail(kExitFile, "cannot write the trace file " + path + ": " + std::strerror(errno));
    return nullptr;
  }
  struct stat opened {};
  std::string refused;
  if (::fstat(fd, &opened) != 0) {
    refused = std::string("cannot inspect it: ") + std::strerror(errno);
  } else if (link && S_ISREG(opened.st_mode)) {
    refused = "it is a symbolic link to a file; name the file itself";
  } else if (S_ISREG(opened.st_mode)) {
    if (const RunFile* same = SameFile(opened, files)) {
      refused = "it is " + same->path.string() + ", " + same->what +
                ", which this command may read or write; trace to another file";
    }
  }
  if (refused.empty() && S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0) {
    refused = std::string("cannot empty it: ") + std::strerror(errno);
  }
  if (!refused.empty()) {
    ::close(fd);
    if (created) ::unlink(path.c_str());
    code = Fail(kExitUsage, "refusing the trace file " + path + ": " + refused);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* trace = ::fdopen(fd, "w");
  if (!trace) {
    const int err = errno;
    ::close(fd);
    code = Fail(kExitFile, "cannot write the trace file " + path + ": " + std::strerror(err));
  }
  return trace;
}

}  // namespace

Context::~Context() {
  session.reset();  // nothing may trace into a closed file
  if (trace) std::fclose(trace);
}

AppSession* Session(Context& context, int& code) {
  if (context.session) return context.session.get();
  const GlobalOptions& options = context.options;
  SessionOptions session_options;
  session_options.use_virtual = options.use_virtual;
  session_options.virtual_time = options.virtual_time;
  session_options.virtual_state = options.virtual_state;
  for (const auto& spec : options.faults) {
    auto faults = ParseVirtualMouseFaults(spec, std::move(session_options.faults));
    if (!faults) {
      code = Fail(kExitUsage, faults.error().reason);
      return nullptr;
    }
    session_options.faults = std::move(*faults);
  }
  if (options.mode == "eeprom") session_options.ap_mode = 0;
  if (options.mode == "driver") session_options.ap_mode = 1;
  if (!options.macro_folder.empty()) session_options.macro_folder = options.macro_folder;
  // A recording hears the whole desktop; without an X server it says so when it starts.
  session_options.input_capture = InputCaptureKind::kX11;
  if (!options.trace_path.empty()) {
    // The file is opened once the session knows the files the run uses; nothing is traced before.
    session_options.trace = [&context](const std::string& line) {
      if (context.trace) std::fprintf(context.trace, "%s\n", line.c_str());
    };
  }
  auto session = AppSession::Create(session_options, context.ui);
  if (!session) {
    code = Fail(kExitFile, session.error().Text());
    return nullptr;
  }
  if (!options.trace_path.empty()) {
    context.trace = OpenTraceFile(context, **session, code);
    if (!context.trace) return nullptr;
  }
  context.session = std::move(*session);
  for (const auto& note : context.session->settings_notes()) {
    std::fprintf(stderr, "zeltctl: warning: %s\n", note.c_str());
  }
  context.ui.set_texts(&context.session->language());
  return context.session.get();
}

AppSession* SessionWithMacroFolder(Context& context, int& code) {
  AppSession* session = Session(context, code);
  if (!session) return nullptr;
  if (Status prepared = session->PrepareMacroFolder(); !prepared) {
    code = Fail(kExitFile, prepared.error().Text());
    return nullptr;
  }
  return session;
}

}  // namespace zelt::cli
