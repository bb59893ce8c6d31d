/*
 * Fills a caller's database in place, reaching entries through ItemById and assigning their
 * fields. The size argument scales the names, the common events and the script lines, while the
 * chip set, system, party member and vocabulary entries are fixed. The values follow from the ids
 * and line numbers alone, so equal sizes assign equal values.
 */
#pragma once

// A database with every table the player reads away from its defaults, of a chosen size, for
// the tests, the fuzz seeds and the loading benchmark.

#include <cstdint>
#include <string>

#include "data/DataBaseObj.h"

namespace zenval {

struct TSampleDataBaseSize {
  int32_t Names = 3;  // switches and variables
  int32_t CommonEvents = 2;
  int32_t LinesPerEvent = 4;
};

inline void FillSampleDataBase(TLcfDataBase& db, const TSampleDataBaseSize& size = {}) {
  for (int32_t id = 1; id <= size.Names; ++id) {
    db.Switches.ItemById(id).Name = "SW" + std::to_string(id);
    db.Variables.ItemById(id).Name = "\x95\xcf\x90\x94" + std::to_string(id);  // Shift-JIS
  }
  for (int32_t id = 1; id <= size.CommonEvents; ++id) {
    TLcfCommonEventItem& event = db.CommonEvents.ItemById(id);
    event.Name = "CE" + std::to_string(id);
    // The remainder cycles through three triggers: id 1 gives the constant plus 1, id 2 plus 2, id
    // 3 the constant itself.
    event.Trigger = static_cast<uint8_t>(kCommonEventAutoStart + id % 3);
    event.SwitchCondition = id % 2 == 0;
    event.Switch = id;
    event.Script.Clear();
    for (int32_t line = 0; line < size.LinesPerEvent; ++line)
      event.Script.Add({10110 + line % 7, line % 3, "a line of message text", {line, -line, 1}});
    // One more entry with nothing set follows the text lines, even when LinesPerEvent is 0.
    event.Script.Add({});
  }
  TLcfChipSetItem& chipSet = db.ChipSets.ItemById(2);
  chipSet.Name = "field";
  chipSet.GraphicName = "World";
  chipSet.Terrain[161] = 3;
  chipSet.LowerPassage[18] = kPassageAbove | 1;
  chipSet.UpperPassage[143] = 0;
  chipSet.AnimationOrder = 1;
  TLcfSystem& system = db.System;
  system.BoatName = "Vehicle";
  system.PartySize = 2;
  system.PartyMembers = {4, 0, 2, 0};
  system.TitleMusic.Name = "Opening";
  system.TitleMusic.FadeIn = 1500;
  system.CursorSound.Name = "Cursor";
  system.CursorSound.Balance = 30;
  system.TeleportEraseTransition = 5;
  system.BattleFacingFlag = true;
  TLcfTestPlayerItem& member = system.TestParty.ItemById(1);
  member.Actor = 4;
  member.Level = 12;
  // 0x8000 does not fit a signed 16-bit number, so a signed reading would show.
  member.Equipment = {2, 3, 0, 0x8000, 9};
  db.Vocabulary.Text(114) = "\x83\x6e\x83\x8b";
  db.Vocabulary.Text(41) = "Welcome";
}

}  // namespace zenval
