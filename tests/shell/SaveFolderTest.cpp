// Where the form puts save files: the game folder, or when that cannot be written, a folder
// named after it in the documents folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "platform/HeadlessPlatform.h"
#include "shell/GameMain.h"
#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"

namespace zenval {
namespace {

// The form of the empty game in `folder`, created and shown.
std::unique_ptr<TFormLcfGameMain> ShownForm(THeadlessPlatform& platform,
                                            const std::string& folder) {
  TCommandLine line;
  line.Headless = true;
  auto form = std::make_unique<TFormLcfGameMain>(platform, line, folder);
  form->FormCreate();
  form->FormShow();
  return form;
}

void WriteEmptyGameInto(const std::string& folder) {
  std::filesystem::create_directory(folder);
  TLcfMapTree().SaveToFile(folder + "/" + kMapTreeFileName);
  TLcfDataBase().SaveToFile(folder + "/" + kDataBaseFileName);
}

TEST(SaveFolder, AWritableGameFolderHoldsItsSaves) {
  TempFolder root;
  const std::string game = root.File("Quest");
  WriteEmptyGameInto(game);
  THeadlessPlatform platform;
  ShownForm(platform, game)->SaveData->Save(3);
  EXPECT_TRUE(std::filesystem::is_regular_file(game + "/Save03.lsd"));
}

// An immutable folder cannot be written even by root, whom permission bits do not stop.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(std::string path) : Path_(std::move(path)) {
    Set_ = std::system(("chattr +i '" + Path_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~ImmutableFolder() {
    if (Set_) std::system(("chattr -i '" + Path_ + "'").c_str());
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  bool Set() const { return Set_; }

 private:
  std::string Path_;
  bool Set_ = false;
};

TEST(SaveFolder, AGameFolderThatCannotBeWrittenSavesUnderTheDocumentsFolder) {
  TempFolder root;
  const std::string game = root.File("Quest");
  WriteEmptyGameInto(game);
  const std::string documents = root.File("Documents");
  std::filesystem::create_directory(documents);
  ScopedEnvironment environment{{"XDG_DOCUMENTS_DIR", documents.c_str()}};
  const ImmutableFolder readOnly(game);
  if (!readOnly.Set()) GTEST_SKIP() << "chattr cannot make a folder immutable here";

  THeadlessPlatform platform;
  ShownForm(platform, game)->SaveData->Save(3);
  EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/Quest/Save03.lsd"));
  EXPECT_FALSE(std::filesystem::exists(game + "/Save03.lsd"));
}

}  // namespace
}  // namespace zenval
