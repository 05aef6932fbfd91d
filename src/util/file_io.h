#pragma once
// Whole-file reads, a non-throwing look at what a path names, and atomic replacement of files the
// user owns.
//
// Each returns a Result whose Error names the file and gives the system's reason, e.g.
// "cannot open /x/a.bin: No such file or directory". Nothing here throws a filesystem error.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "util/result.h"

namespace zelt {

// Reads at most `max_bytes` from the start of a regular file. Anything else (a FIFO, a folder, a
// device, a socket) is refused at once, without waiting for a writer or reading a device: "cannot
// read PATH: not a regular file (a FIFO)". Symbolic links are followed.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                std::size_t max_bytes);

enum class PathKind {
  kMissing,    // nothing is there
  kRegular,    // a regular file, or a symbolic link to one
  kDirectory,  // a folder, or a symbolic link to one
  kOther,      // a FIFO, a device, a socket
};

// What `path` names, following symbolic links as opening it would. kMissing only when no entry of
// that name exists. Everything that keeps the answer from being known is an error, never
// "missing": a symbolic-link loop, a link that points to nothing, a folder on the way that may not
// be searched or is a file.
Result<PathKind> InspectPath(const std::filesystem::path& path);

// Writes the bytes to a temporary file "<path>.tmp-XXXXXX" in the same folder, flushes it to disk
// and renames it over `path`, so a crash leaves either the old file or the new one, never half of
// one. Temporary files of that pattern left beside `path` by a run that was killed are removed
// first; a write still in progress holds a lock on its temporary file from before it has that
// name, so no write ever removes another's.
//
// `path` must be missing, a regular file, or a symbolic link to a regular file (or to nothing); a
// FIFO, device, folder or a link to one is refused and left as it is. A symbolic link itself is
// replaced by the new file: its target is left unchanged.
//
// Permissions: a new file gets 0666 less the umask, as any new file. A replaced file keeps its
// read and write bits, except that group and world write stay only where the umask allows them;
// execute, setuid, setgid and sticky bits are never carried over to a data file.
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace zelt
