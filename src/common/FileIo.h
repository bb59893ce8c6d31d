#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zenval {

// Replaces the file at path with bytes so that a crash or a full disk leaves either the old
// file or the complete new one: the bytes go to a temporary file in the same folder, are
// flushed to the disk and renamed over path. Throws std::runtime_error naming the path and the
// system's reason; no temporary file is left behind then.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zenval
