#include "files/ResourceLookup.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/ByteReader.h"
#include "files/IniFile.h"
#include "files/Settings.h"

namespace zenval {

namespace {

constexpr std::string_view kPictureExtensions[] = {"bmp", "png", "xyz"};
constexpr std::string_view kMusicExtensions[] = {"mid", "wav", "mp3"};
constexpr std::string_view kSoundExtensions[] = {"wav"};
constexpr std::string_view kVideoExtensions[] = {"avi", "mpg"};

struct TFolderInfo {
  std::string_view Name;
  std::span<const std::string_view> Extensions;
};

// In the order of TResourceFolder.
constexpr std::array<TFolderInfo, 19> kFolders = {{
    {"ChipSet", kPictureExtensions},      {"CharSet", kPictureExtensions},
    {"FaceSet", kPictureExtensions},      {"System", kPictureExtensions},
    {"System2", kPictureExtensions},      {"Frame", kPictureExtensions},
    {"Title", kPictureExtensions},        {"GameOver", kPictureExtensions},
    {"Backdrop", kPictureExtensions},     {"Battle", kPictureExtensions},
    {"Battle2", kPictureExtensions},      {"BattleCharSet", kPictureExtensions},
    {"BattleWeapon", kPictureExtensions}, {"Monster", kPictureExtensions},
    {"Panorama", kPictureExtensions},     {"Picture", kPictureExtensions},
    {"Music", kMusicExtensions},          {"Sound", kSoundExtensions},
    {"Movie", kVideoExtensions},
}};
static_assert(kFolders.size() == static_cast<size_t>(TResourceFolder::Movie) + 1);

constexpr const char* kPackageSetting = "RuntimePackagePath";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A user folder such as XDG_DOCUMENTS_DIR as user-dirs.dirs gives it: "$HOME/…" or an
// absolute path, in quotes.
std::string UserDirFromConfig(const std::string& home, std::string_view variable) {
  const std::string config = ConfigFolder();
  if (config.empty()) return {};
  std::ifstream file(config + "/user-dirs.dirs");
  const std::string key = std::string(variable) + "=";
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value.empty() || value.front() != '/' ? std::string() : value;
  }
  return {};
}

}  // namespace

std::string_view ResourceFolderName(TResourceFolder folder) {
  return kFolders[static_cast<size_t>(folder)].Name;
}

std::span<const std::string_view> ResourceExtensions(TResourceFolder folder) {
  return kFolders[static_cast<size_t>(folder)].Extensions;
}

std::string WithDelimiter(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string DocumentsFolder() {
  const std::string fromEnvironment = Environment("XDG_DOCUMENTS_DIR");
  if (!fromEnvironment.empty() && fromEnvironment.front() == '/')
    return WithDelimiter(fromEnvironment);
  const std::string home = Environment("HOME");
  if (home.empty()) return {};
  const std::string fromUserDirs = UserDirFromConfig(home, "XDG_DOCUMENTS_DIR");
  if (!fromUserDirs.empty()) return WithDelimiter(fromUserDirs);
  std::error_code error;
  const std::string documents = WithDelimiter(home) + "Documents";
  return WithDelimiter(std::filesystem::is_directory(documents, error) ? documents : home);
}

std::string ScreenshotFolder() {
  std::string pictures = Environment("XDG_PICTURES_DIR");
  const std::string home = Environment("HOME");
  if (pictures.empty() || pictures.front() != '/')
    pictures = home.empty() ? std::string() : UserDirFromConfig(home, "XDG_PICTURES_DIR");
  if (pictures.empty() && !home.empty()) pictures = WithDelimiter(home) + "Pictures";
  if (!pictures.empty()) return WithDelimiter(pictures) + "zenval/";
  const std::string settings = ConfigFolder();
  return settings.empty() ? settings : settings + "/zenval/";
}

bool IsRiffFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileStart(path, 4).value_or(std::vector<uint8_t>{});
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == "RIFF";
}

TResourceLookup::TResourceLookup(std::string gameFolder, std::string packageOption)
    : GameFolder_(WithDelimiter(std::move(gameFolder))), PackageOption_(std::move(packageOption)) {}

const std::string& TResourceLookup::RuntimePackagePath() {
  if (Package_) return *Package_;
  std::string path = PackageOption_;
  if (path.empty()) path = Environment("ZENVAL_RTP");
  if (path.empty()) path = LoadSettings().ReadString(kSettingsSection, kPackageSetting, "");
  if (path.empty()) {
    const std::string beside = Files_.FindFolder(GameFolder_, "RTP");
    if (!beside.empty()) {
      path = beside.substr(0, beside.size() - 1);
      if (SaveSetting(kPackageSetting, path) && OnNotice)
        OnNotice("the folder \"" + path + "\" is now the runtime package: " + kPackageSetting +
                 " in " + SettingsFilePath());
    }
  }
  Package_ = path.empty() ? path : WithDelimiter(path);
  return *Package_;
}

std::string TResourceLookup::FindWithExtensions(const std::string& root, std::string_view name,
                                                TResourceFolder folder) {
  const std::string prefix =
      std::string(ResourceFolderName(folder)) + "/" + std::string(name) + ".";
  for (std::string_view extension : ResourceExtensions(folder)) {
    std::string path = Files_.FindFile(root, prefix + std::string(extension));
    if (!path.empty()) return path;
  }
  return {};
}

std::string TResourceLookup::FindResource(std::string_view name, TResourceFolder folder) {
  if (name.empty()) return {};
  std::string path = FindWithExtensions(GameFolder_, name, folder);
  if (path.empty() && !RuntimePackagePath().empty())
    path = FindWithExtensions(RuntimePackagePath(), name, folder);
  return path.empty() ? Files_.FindFile(GameFolder_, name) : path;
}

std::string TResourceLookup::GameFilePath(std::string_view fixedName) {
  const std::string path = Files_.FindFile(GameFolder_, fixedName);
  return path.empty() ? GameFolder_ + std::string(fixedName) : path;
}

}  // namespace zenval
