#include "tools/DemoAssets.h"

#include <filesystem>

#include "common/FileIo.h"
#include "graphics/AuroraPng.h"
#include "tools/DemoBattle.h"
#include "tools/DemoChipSet.h"
#include "tools/DemoMusic.h"
#include "tools/DemoPeople.h"
#include "tools/DemoPictures.h"
#include "tools/DemoSkin.h"
#include "tools/DemoSounds.h"

namespace zenval {

std::vector<TDemoAsset> MakeDemoAssets() {
  const auto png = [](const TDemoCanvas& canvas) { return WritePng(canvas.ToImage()); };
  return {
      {"Title/title.png", png(DrawTitlePicture())},
      {"GameOver/gameover.png", png(DrawGameOverPicture())},
      {"System/system.png", png(DrawSystemSkin())},
      {"ChipSet/world.png", png(DrawChipSet())},
      {"CharSet/people.png", png(DrawCharacterSheet())},
      {"FaceSet/faces.png", png(DrawFaceSheet())},
      {"Monster/slime.png", png(DrawSlime())},
      {"Monster/bat.png", png(DrawBat())},
      {"Battle/spark.png", png(DrawSparkSheet())},
      {"Music/title.mid", ComposeTitleMusic()},
      {"Music/field.mid", ComposeFieldMusic()},
      {"Music/house.mid", ComposeHouseMusic()},
      {"Sound/cursor.wav", SynthesizeSound(EDemoSound::Cursor)},
      {"Sound/decide.wav", SynthesizeSound(EDemoSound::Decide)},
      {"Sound/cancel.wav", SynthesizeSound(EDemoSound::Cancel)},
      {"Sound/buzzer.wav", SynthesizeSound(EDemoSound::Buzzer)},
  };
}

void WriteDemoAssets(const std::string& folder) {
  for (const TDemoAsset& asset : MakeDemoAssets()) {
    const std::filesystem::path path = std::filesystem::path(folder) / asset.Path;
    // Folders that already exist are no error here, so assets sharing a sub-folder and repeated
    // runs pass.
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path.string(), asset.Bytes);
  }
}

}  // namespace zenval
