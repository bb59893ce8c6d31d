/*
 * Looks a file up on a case-sensitive disk in two steps: the exact path is tried first, and only
 * when that is no regular file is the folder scanned for names equal but for ASCII case.
 */
#include "shell/FindFileNoCase.h"

#include <filesystem>

#include "common/Sjis.h"

namespace zenval {

namespace {

uint8_t FoldAscii(uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

// The second byte of a two-byte Shift-JIS character is compared exactly: it may look like a
// letter.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<uint8_t>(a[i]);
    const auto y = static_cast<uint8_t>(b[i]);
    if (FoldAscii(x) != FoldAscii(y)) return false;
    // The lead bytes already match here, so only the trail byte is left to check. The pairs 83 41
    // and 83 61 would fold together as letters but are different characters.
    if (IsSjisLeadByte(x) && i + 1 < a.size()) {
      ++i;
      if (a[i] != b[i]) return false;
    }
  }
  return true;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name) {
  if (!IsPlainName(name)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path exact = std::filesystem::path(folder) / name;
  if (std::filesystem::is_regular_file(exact, error)) return exact.string();
  std::optional<std::string> lowest;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    // An entry that cannot be examined is passed over; putting its failure in the loop's own error
    // would end the scan.
    std::error_code entryError;
    if (SameNameNoCase(candidate, name) && it->is_regular_file(entryError) &&
        (!lowest || candidate < *lowest))
      lowest = candidate;
  }
  if (!lowest) return std::nullopt;
  return (std::filesystem::path(folder) / *lowest).string();
}

}  // namespace zenval
