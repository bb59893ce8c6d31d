#pragma once

// Finds the files of a game and of the runtime package by the names the game stores, as the
// Windows runtime found them: whatever the case of their letters, and whether an unpacker wrote
// a name to the disk in the game's code page as it was or converted it to UTF-8.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/TextEncoding.h"

namespace zenval {

// Longest stored name looked up; anything longer is found nowhere.
constexpr size_t kMaxStoredNameBytes = 1024;

class TFileLookup {
 public:
  // The code page of stored names; Shift-JIS until set.
  void SetEncoding(TTextEncoding encoding);
  TTextEncoding Encoding() const { return Encoding_; }

  // The path of the regular file that storedName names below root (a trusted folder ending in
  // "/"). storedName is bytes in the code page with folders separated by "/" or by a "\" that
  // is not the second byte of a two-byte character. Each component is tried as it is, then
  // converted to UTF-8, then, for Shift-JIS, with the wave dash and its kin as JIS X 0208's table
  // maps them; on the disk the exact name is taken first, else the lowest of the names equal to
  // it but for the case of their ASCII letters (letters inside two-byte characters are not
  // letters). Empty when nothing is found and when storedName could leave root: an absolute
  // name, a drive letter, a ".." component, a NUL byte or a name too long.
  std::string FindFile(const std::string& root, std::string_view storedName);
  // The same for a folder; the result ends in "/".
  std::string FindFolder(const std::string& root, std::string_view storedName);

 private:
  struct TEntry {
    std::string Name;
    bool Folder = false;
  };
  // The entries of one folder by folded name, each list in name order: under the code page's
  // folding for names tried as stored and under the UTF-8 folding for converted ones.
  struct TListing {
    std::unordered_map<std::string, std::vector<TEntry>> ByStoredKey;
    std::unordered_map<std::string, std::vector<TEntry>> ByUtf8Key;
  };

  std::string Find(const std::string& root, std::string_view storedName, bool folder);
  // The name on disk of the entry of the given kind in folder that component stands for;
  // empty when there is none.
  std::string FindEntry(const std::string& folder, const std::string& component, bool isFolder);
  const TListing& ListingOf(const std::string& folder);

  TTextEncoding Encoding_;
  // Folders are listed once; files written later are still found under their exact name.
  std::unordered_map<std::string, TListing> Listings_;
};

}  // namespace zenval
