#pragma once

// A headless game for the save screen: a window skin, the screen's words, the four system
// sounds named and a face picture, its audio recorded, and save files of only the first records
// written into its save folder.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/Cadenza.h"
#include "common/ByteReader.h"
#include "common/FileIo.h"
#include "data/Catalog.h"
#include "graphics/AuroraPng.h"
#include "support/CatalogBytes.h"
#include "support/HeadlessForm.h"
#include "support/ImageSamples.h"
#include "support/RecordingAudio.h"
#include "windows/SkinSample.h"
#include "world/SaveData.h"

namespace zenval {

class TSaveGame {
 public:
  static constexpr const char* kFaceName = "Hero";

  TSaveGame() {
    WriteGameFile(Headless.Game, "System", "Skin.png", WritePng(Skin));
    WriteGameFile(Headless.Game, "FaceSet", std::string(kFaceName) + ".png", WritePng(Face));
    TLcfDataBase& dataBase = *Headless.Form->DataBase;
    dataBase.System.SystemName = "Skin";
    std::filesystem::create_directory(Headless.Game.File("Sound"));
    TLcfSystem& system = dataBase.System;
    const std::pair<TLcfSound*, const char*> sounds[] = {{&system.CursorSound, "cursor"},
                                                         {&system.DecisionSound, "decision"},
                                                         {&system.CancelSound, "cancel"},
                                                         {&system.BuzzerSound, "buzzer"}};
    for (const auto& [sound, name] : sounds) {
      sound->Name = name;
      Headless.Game.Write(std::string("Sound/") + name + ".wav", "RIFF");
    }
    TLcfVocabulary& words = dataBase.Vocabulary;
    words.Text(146) = "Save";
    words.Text(147) = "Load";
    words.Text(148) = "File";
    words.Text(128) = "L";
    words.Text(129) = "HP";
    RecordAudioInstead(Calls);
  }

  // A save file of the header and, when given, the game-system state.
  void WriteSave(int slot, const TLcfgSaveHeader& header, const TLcfgSystem* system = nullptr) {
    TByteWriter writer;
    WriteString(writer, "LcfSaveData");
    WriteChunk(writer, 100, Saved(header));
    if (system) WriteChunk(writer, 101, Saved(*system));
    WriteFileAtomically(Headless.Form->SaveData->FileName(slot), writer.Take());
  }

  // How many recorded audio calls are `call`.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
  }
  // How many times the sound file `name` of the game played.
  int Played(const std::string& name) const {
    const std::string ending = "/Sound/" + name + ".wav";
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& call) {
      return call.rfind("sound ", 0) == 0 && call.size() >= ending.size() &&
             call.compare(call.size() - ending.size(), ending.size(), ending) == 0;
    }));
  }

  // The recording players refer to it until the form closes the audio.
  std::vector<std::string> Calls;
  Image8 Skin = SampleSkin();
  Image8 Face = SampleImage(4 * 48, 2 * 48, 8);
  THeadlessForm Headless;
};

}  // namespace zenval
