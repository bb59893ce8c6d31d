// Writes the seed corpus of fuzz_save into the folder named on the command line: save files as
// the project's writer makes them.

#include <string>

#include "SeedMain.h"
#include "data/DataBaseObj.h"
#include "files/ResourceLookup.h"
#include "support/TestGlyphSource.h"
#include "world/SaveData.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  TLcfDataBase dataBase;
  TResourceLookup resources("/nonexistent-zenval-fuzz", "/nonexistent-zenval-fuzz");
  TTestGlyphSource glyphs;
  TLcfMapTree tree;
  TLcfgSaveData save(dataBase, tree, resources, glyphs, "", [] { return 36526.5; });
  TLcfgSystem& system = save.System;
  WriteSeed(folder, "new-game", save.SaveToBytes());
  save.Header.SaveTime = 36526.5;
  save.Header.LeaderName = "Alex";
  save.Header.FaceName1 = "Actor1";
  system.SetSwitch(7, true);
  system.SetVariable(3, -42);
  system.CurrentMusic.Name = "Town";
  system.FaceName = "Actor1";
  system.BattleBackgroundName = "Grass";
  WriteSeed(folder, "played", save.SaveToBytes());
  TByteWriter signatureOnly;
  WriteString(signatureOnly, kSaveSignature);
  WriteSeed(folder, "signature-only", signatureOnly.Bytes());
}

}  // namespace zenval
