#pragma once

// Where the files of a game come from: its data files from the game folder, its pictures,
// music, sounds and videos from a sub-folder of the game folder or else from the same
// sub-folder of the runtime package that all games share.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/FileLookup.h"

namespace zenval {

enum class TResourceFolder : uint8_t {
  ChipSet,
  CharSet,
  FaceSet,
  System,
  System2,
  Frame,
  Title,
  GameOver,
  Backdrop,
  Battle,
  Battle2,
  BattleCharSet,
  BattleWeapon,
  Monster,
  Panorama,
  Picture,
  Music,
  Sound,
  Movie,
};

std::string_view ResourceFolderName(TResourceFolder folder);
// The extensions tried for the folder's resources, in look-up order.
std::span<const std::string_view> ResourceExtensions(TResourceFolder folder);

// path with a "/" appended unless it ends in one.
std::string WithDelimiter(std::string path);

// The user's documents folder, ending in "/": XDG_DOCUMENTS_DIR from the environment, else
// from user-dirs.dirs in the configuration folder, else ~/Documents when it exists, else ~;
// empty when there is no home folder either.
std::string DocumentsFolder();
// Where screenshots go, ending in "/": "zenval/" in XDG_PICTURES_DIR (from the environment or
// user-dirs.dirs), else in ~/Pictures; without a home folder the settings folder; empty when
// there is none either.
std::string ScreenshotFolder();

// Whether the file's first four bytes are "RIFF"; false when it cannot be read.
bool IsRiffFile(const std::string& path);

class TResourceLookup {
 public:
  // gameFolder is absolute; packageOption is the --rtp folder, empty when not given.
  TResourceLookup(std::string gameFolder, std::string packageOption);

  const std::string& GameFolder() const { return GameFolder_; }
  // The code page of the names that the game stores; Shift-JIS until set.
  void SetEncoding(TTextEncoding encoding) { Files_.SetEncoding(encoding); }
  TTextEncoding Encoding() const { return Files_.Encoding(); }

  // Told, in a sentence, when the look-up writes the settings file.
  std::function<void(const std::string&)> OnNotice;

  // The runtime package folder ending in "/", or empty: the first of the --rtp option, the
  // variable ZENVAL_RTP and the setting RuntimePackagePath that is not empty; else the folder "RTP"
  // beside the game, which is then written into the settings (a write that fails is ignored; one
  // that succeeds is told to OnNotice). Found on first use and kept, since nothing but this write
  // changes the settings during a run.
  const std::string& RuntimePackagePath();

  // The file to open for the resource name (in the game's code page, without extension) of
  // folder: each extension of the folder in the game's folder, then each in the package's when
  // there is a package, then name itself in the game folder. Empty when the name is empty or
  // none of these exists.
  std::string FindResource(std::string_view name, TResourceFolder folder);

  // The game folder's file of one of our own fixed names ("ZENVAL_RT.ldb", "Map0001.lmu" …)
  // whatever the case of its letters; else the name in the game folder, so that opening it
  // fails naming it.
  std::string GameFilePath(std::string_view fixedName);

 private:
  std::string FindWithExtensions(const std::string& root, std::string_view name,
                                 TResourceFolder folder);

  std::string GameFolder_;
  std::string PackageOption_;
  std::optional<std::string> Package_;
  TFileLookup Files_;
};

}  // namespace zenval
