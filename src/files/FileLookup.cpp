#include "files/FileLookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace zenval {

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// In UTF-8 every byte below 0x80 is a character of its own.
std::string FoldUtf8(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), LowerAscii);
  return folded;
}

bool IsDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && LowerAscii(name[0]) >= 'a' &&
         LowerAscii(name[0]) <= 'z';
}

// The folders and the file of a stored name, without the empty and "." components; nothing
// for a name that could leave the folder it is looked up in. A lead byte followed by anything
// but a trail byte is a byte of its own, so that "/" always separates.
std::optional<std::vector<std::string>> SplitStoredName(std::string_view name,
                                                        const TTextEncoding& encoding) {
  if (name.empty() || name.size() > kMaxStoredNameBytes ||
      name.find('\0') != std::string_view::npos || name[0] == '/' || name[0] == '\\' ||
      IsDriveLetter(name))
    return std::nullopt;
  std::vector<std::string> components;
  std::string current;
  auto endComponent = [&] {
    if (current == "..") return false;
    if (!current.empty() && current != ".") components.push_back(current);
    current.clear();
    return true;
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (encoding.IsLeadByte(static_cast<uint8_t>(c)) && i + 1 < name.size() &&
        encoding.IsTrailByte(static_cast<uint8_t>(name[i + 1]))) {
      current += name.substr(i++, 2);
    } else if (c == '/' || c == '\\') {
      if (!endComponent()) return std::nullopt;
    } else {
      current += c;
    }
  }
  if (!endComponent() || components.empty()) return std::nullopt;
  return components;
}

bool IsKind(const std::string& path, bool folder) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

}  // namespace

void TFileLookup::SetEncoding(TTextEncoding encoding) {
  if (encoding == Encoding_) return;
  Encoding_ = encoding;
  Listings_.clear();  // keyed by the old page's folding
}

std::string TFileLookup::FindFile(const std::string& root, std::string_view storedName) {
  return Find(root, storedName, false);
}

std::string TFileLookup::FindFolder(const std::string& root, std::string_view storedName) {
  return Find(root, storedName, true);
}

std::string TFileLookup::Find(const std::string& root, std::string_view storedName, bool folder) {
  const std::optional<std::vector<std::string>> components = SplitStoredName(storedName, Encoding_);
  if (!components || root.empty()) return {};
  std::string path = root.back() == '/' ? root : root + "/";
  for (size_t i = 0; i < components->size(); ++i) {
    const bool isFolder = folder || i + 1 < components->size();
    const std::string entry = FindEntry(path, (*components)[i], isFolder);
    if (entry.empty()) return {};
    path += entry;
    if (isFolder) path += '/';
  }
  return path;
}

std::string TFileLookup::FindEntry(const std::string& folder, const std::string& component,
                                   bool isFolder) {
  const std::string converted = Encoding_.ToUtf8(component);
  const std::string jisConverted =
      Encoding_ == TTextEncoding::ShiftJis() ? WithJisMapping(converted) : converted;
  std::vector<std::string> exact = {component};
  if (converted != component) exact.push_back(converted);
  if (jisConverted != converted) exact.push_back(jisConverted);
  for (const std::string& name : exact)
    if (IsKind(folder + name, isFolder)) return name;
  const TListing& listing = ListingOf(folder);
  const std::pair<const std::unordered_map<std::string, std::vector<TEntry>>*, std::string> keys[] =
      {{&listing.ByStoredKey, Encoding_.FoldAsciiCase(component)},
       {&listing.ByUtf8Key, FoldUtf8(converted)},
       {&listing.ByUtf8Key, FoldUtf8(jisConverted)}};
  for (const auto& [entries, key] : keys) {
    const auto found = entries->find(key);
    if (found == entries->end()) continue;
    for (const TEntry& entry : found->second)
      if (entry.Folder == isFolder) return entry.Name;
  }
  return {};
}

const TFileLookup::TListing& TFileLookup::ListingOf(const std::string& folder) {
  const auto cached = Listings_.find(folder);
  if (cached != Listings_.end()) return cached->second;
  TListing& listing = Listings_[folder];
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code entryError;
    TEntry entry{it->path().filename().native(), it->is_directory(entryError)};
    if (!entry.Folder && !it->is_regular_file(entryError)) continue;
    listing.ByStoredKey[Encoding_.FoldAsciiCase(entry.Name)].push_back(entry);
    listing.ByUtf8Key[FoldUtf8(entry.Name)].push_back(std::move(entry));
  }
  const auto byName = [](const TEntry& a, const TEntry& b) { return a.Name < b.Name; };
  for (auto* entries : {&listing.ByStoredKey, &listing.ByUtf8Key})
    for (auto& [key, list] : *entries) std::sort(list.begin(), list.end(), byName);
  return listing;
}

}  // namespace zenval
