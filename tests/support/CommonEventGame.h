#pragma once

// A title game whose common event 1 runs a test's script: started by itself or in parallel.

#include <functional>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_CmnEvent.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"

namespace zenval {

// change, when given, edits the database before it is written back.
inline void WriteCommonEventGame(const TempFolder& game, uint8_t trigger,
                                 const std::vector<TLcfEventScriptLine>& script,
                                 const std::function<void(TLcfDataBase&)>& change = {}) {
  WriteTitleGame(game);
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  TLcfCommonEventItem& event = dataBase.CommonEvents.ItemById(1);
  event.Trigger = trigger;
  event.Script.Clear();
  for (const TLcfEventScriptLine& line : script) event.Script.Add(line);
  if (change) change(dataBase);
  dataBase.SaveToFile(game.File(kDataBaseFileName));
}

}  // namespace zenval
