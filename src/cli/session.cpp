// The application session zeltctl's device and configuration commands run in, made from the
// global options.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/cli.h"

namespace zelt::cli {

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
    std::string error;
    if (!ParseVirtualMouseFaults(spec, session_options.faults, &error)) {
      code = Fail(kExitUsage, error);
      return nullptr;
    }
  }
  if (options.mode == "eeprom") session_options.ap_mode = 0;
  if (options.mode == "driver") session_options.ap_mode = 1;
  if (!options.macro_folder.empty()) session_options.macro_folder = options.macro_folder;
  if (!options.trace_path.empty()) {
    // Not blocking on a FIFO nobody reads: that open fails at once instead of waiting forever.
    const int fd = ::open(options.trace_path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    context.trace = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!context.trace) {
      const int err = errno;
      if (fd >= 0) ::close(fd);
      code = Fail(kExitFile,
                  "cannot write the trace file " + options.trace_path + ": " + std::strerror(err));
      return nullptr;
    }
    std::FILE* trace = context.trace;
    session_options.trace = [trace](const std::string& line) {
      std::fprintf(trace, "%s\n", line.c_str());
    };
  }
  auto session = AppSession::Create(session_options, context.ui);
  if (!session) {
    code = Fail(kExitFile, session.error().Text());
    return nullptr;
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
  if (Status prepared = PrepareMacroFolder(session->state().macro_folder); !prepared) {
    code = Fail(kExitFile, prepared.error().Text());
    return nullptr;
  }
  return session;
}

Status ReadMacroLibrary(Context& context) {
  if (!context.library_read) context.library_read = context.session->state().macro_library.Load();
  return *context.library_read;
}

}  // namespace zelt::cli
