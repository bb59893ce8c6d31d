#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zenval {

// Replaces the file at path with bytes so that a crash or a full disk leaves either the old
// file or the complete new one (and a file that is not writable is refused, left as it was): the
// bytes go to a temporary file in the same folder (created exclusively), are flushed to the disk
// and renamed over path, and the folder is flushed so that the rename itself lasts. Throws
// std::runtime_error naming the path and the system's reason; no temporary file is left behind
// then.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Removes the temporary files that WriteFileAtomically left in folder when its process died
// while writing: those of processes that no longer run, and only for the target names that
// isTarget takes, so that a file of the same form made by anything else stays. Errors are
// ignored.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(std::string_view)>& isTarget);

// Whether a file can be created in folder, found out by creating (and removing) one: mode bits
// do not tell for root, access lists or a read-only mount.
bool CanCreateFilesIn(const std::string& folder);

}  // namespace zenval
