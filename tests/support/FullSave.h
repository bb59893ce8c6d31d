#pragma once

// A save file with something in every one of its records 100 … 114, each in the layout of its
// state: the header and the game system as the player writes them, and the states that a game
// made elsewhere wrote (screen, pictures, hero, vehicles, teleport points, map with its events,
// panorama, interpreter with its call stack, common events), the lists among them as numbered
// lists of records; the actors and the party as the player writes them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/ByteReader.h"
#include "data/Catalog.h"
#include "data/LD_MoveRoute.h"
#include "data/LD_System.h"
#include "files/ResourceLookup.h"
#include "support/CatalogBytes.h"
#include "support/SplitChunks.h"
#include "support/TestGlyphSource.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

inline constexpr double kFullSaveTime = 36526.5;                    // 2000-01-01 12:00
inline constexpr const char* kFullSaveLeader = "\x83\x41\x83\x8B";  // アル

// An integer chunk, a real chunk, a text chunk.
inline Bytes IntOf(int32_t id, int32_t value) {
  TByteWriter writer;
  WriteInt(writer, value);
  return IntChunk(id, writer.Take());
}
inline Bytes RealOf(int32_t id, double value) {
  TByteWriter writer;
  writer.WriteDoubleLE(value);
  return IntChunk(id, writer.Take());
}
inline Bytes TextOf(int32_t id, const std::string& text) {
  return IntChunk(id, Text(text));
}

// The chunks and the record's 0.
inline Bytes RecordOf(std::initializer_list<Bytes> chunks) {
  return Concat({Concat(chunks), {0}});
}

// The count, then each item's number and record.
inline Bytes ListOf(std::initializer_list<std::pair<int32_t, Bytes>> items) {
  TByteWriter writer;
  WriteInt(writer, static_cast<int32_t>(items.size()));
  for (const auto& [id, record] : items) {
    WriteInt(writer, id);
    writer.WriteBytes(record);
  }
  return writer.Take();
}

// A tile substitution that changes nothing: entry i is i.
inline Bytes IdentitySubstitution() {
  Bytes table(144);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
  return table;
}

// The actors and the party as the player writes them, over a database of one default actor:
// actor 1 (the leader) with a name, a level, hit points above its curve's and a face, actor 2
// (which that database lacks) with two skills, actor 3 of class thirdClass with a face; the
// party of actors 1 and 3 holds one item kind and gold, and runs a timer.
struct TFullSaveParty {
  Bytes Actors;
  Bytes Party;
};
inline TFullSaveParty FullSaveParty(int32_t thirdClass = 2) {
  const TLcfDataBase dataBase;
  const TLcfMapTree tree;
  TResourceLookup resources("/nonexistent", "/nonexistent");
  TTestGlyphSource glyphs;
  TLcfgSaveData save(dataBase, tree, resources, glyphs, "", [] { return 0.0; });
  save.ResetAll();
  TLcfgPlayerItem& leader = save.Actors.Get(1);
  leader.SetName(kFullSaveLeader);
  leader.Level = 12;
  leader.MaxHpModifier = 400;
  leader.Hp = 345;
  leader.SetFace("Hero", 5);
  TLcfgPlayerItem& second = static_cast<TLcfgPlayerItem&>(save.Actors.ItemById(2));
  second.LearnSkill(9);
  second.LearnSkill(4);
  TLcfgPlayerItem& third = static_cast<TLcfgPlayerItem&>(save.Actors.ItemById(3));
  third.ClassId = thirdClass;
  third.SetFace("Mage", 0);
  save.Party.AddMember(3);
  save.Party.AddItem(7, 5);
  save.Party.Gold = 1234;
  save.Party.SetTimer(0, 10);
  save.Party.StartTimer(0, true, false);
  TByteWriter actors;
  save.Actors.SaveToStream(actors);
  return {actors.Take(), Saved(save.Party)};
}

// The records of the file in chunk order, 100 first.
inline std::vector<Bytes> FullSaveRecords() {
  TLcfgSaveHeader header;
  header.SaveTime = kFullSaveTime;
  header.LeaderName = kFullSaveLeader;
  header.LeaderLevel = 12;
  header.LeaderHp = 345;
  header.FaceName1 = "Hero";
  header.FaceIndex1 = 5;
  header.FaceName2 = "Mage";

  TLcfSystem dataBase;
  TResourceLookup resources("/nonexistent", "/nonexistent");
  TTestGlyphSource glyphs;
  TLcfgSystem system(dataBase, resources, glyphs);
  system.SetSwitch(3, true);
  system.SetVariable(2, -5);
  system.CurrentMusic.Name = "Town";

  const TFullSaveParty party = FullSaveParty();
  const Bytes character = Concat({IntOf(11, 2), IntOf(12, 7), IntOf(13, 9), IntChunk(21, {3})});
  // What an event always writes after its tile and direction, and an interpreter with an empty
  // stack.
  const Bytes event = Concat({IntChunk(22, {2}), IntChunk(33, {1}), IntChunk(35, {1}), IntOf(37, 3),
                              IntChunk(41, Saved(TLcfMoveRoute()))});
  const Bytes kIdleScripter{1, 1, 0, 0};
  const Bytes scripter = RecordOf({
      IntChunk(1, ListOf({{1, RecordOf({IntOf(1, 4), IntChunk(2, {10, 0, 0, 0}), IntOf(11, 1),
                                        IntOf(21, 1), IntChunk(22, {1})})}})),
      IntChunk(4, {1}),
      IntOf(31, 20),
  });
  return {
      Saved(header),
      Saved(system),
      // screen: a tone change under way, a repeating flash, snow
      RecordOf({IntOf(1, 50), RealOf(11, 75.5), IntOf(20, 1), IntChunk(46, {1}), IntOf(48, 2)}),
      // pictures 1 and 50
      ListOf({{1, RecordOf({TextOf(1, "Sun"), RealOf(4, 160.0), RealOf(7, 50.0)})},
              {50, RecordOf({IntOf(15, 1)})}}),
      // the hero aboard the ship, its counters above one byte's chunk numbers
      RecordOf({character, IntChunk(22, {2}), IntChunk(33, {1}), IntChunk(35, {1}), IntOf(37, 4),
                IntChunk(41, Saved(TLcfMoveRoute())), IntChunk(102, {1}), IntOf(103, 2),
                IntOf(112, 2000), IntOf(131, 3)}),
      // the boat at its start, the ship in an event's graphic, the airship rising
      RecordOf({IntOf(11, 1), IntOf(12, 4), IntOf(13, 0), IntChunk(21, {3}), IntChunk(22, {3}),
                IntChunk(33, {1}), IntChunk(35, {1}), IntOf(37, 4),
                IntChunk(41, Saved(TLcfMoveRoute())), IntOf(101, 1)}),
      RecordOf({IntOf(11, 3), IntOf(12, 0), IntOf(13, 8), IntChunk(21, {1}), IntChunk(22, {1}),
                IntChunk(33, {1}), IntChunk(35, {1}), IntOf(37, 4),
                IntChunk(41, Saved(TLcfMoveRoute())), TextOf(73, "Galleon"), IntOf(74, 3),
                IntOf(101, 2), TextOf(111, "Galleon"), IntOf(112, 3)}),
      RecordOf({IntOf(11, 4), IntOf(12, 2), IntOf(13, 2), IntChunk(21, {3}), IntChunk(22, {3}),
                IntChunk(33, {1}), IntChunk(35, {1}), IntOf(37, 5),
                IntChunk(41, Saved(TLcfMoveRoute())), IntChunk(72, {1}), IntOf(101, 3),
                IntOf(106, 128)}),
      party.Actors,
      party.Party,
      // the escape point and the teleport points of maps 5 and 9
      ListOf({{0, RecordOf({IntOf(1, 2), IntOf(2, 6)})},
              {5, RecordOf({IntOf(1, 5), IntOf(2, 3), IntOf(3, 4)})},
              {9, RecordOf({IntOf(1, 9), IntChunk(4, {1}), IntOf(5, 12)})}}),
      // map: view, encounter steps, events 2 and 4 (which its map file must hold), a substitution,
      // a panorama
      RecordOf({IntOf(1, 256), IntOf(3, 30),
                IntChunk(11, ListOf({{2, RecordOf({character, event, IntChunk(101, {1}),
                                                   IntChunk(108, kIdleScripter)})},
                                     {4, RecordOf({IntOf(11, 0), IntOf(12, 0), IntOf(13, 0),
                                                   IntChunk(21, {2}), event, IntOf(102, 3),
                                                   IntChunk(108, scripter)})}})),
                IntChunk(21, Bytes(144, 7)), IntChunk(22, IdentitySubstitution()),
                TextOf(32, "Sky")}),
      // panorama: nothing of its own is kept; a chunk of a newer editor is
      RecordOf({IntChunk(7, {1, 2})}),
      scripter,
      // common events 1 and 2, the second idle
      ListOf({{1, RecordOf({IntChunk(1, scripter)})}, {2, RecordOf({IntChunk(1, kIdleScripter)})}}),
  };
}

// The file, its record of chunk `replaced` (when given) holding `payload` instead.
inline Bytes FullSave(int32_t replaced = 0, const Bytes& payload = {}) {
  TByteWriter writer;
  WriteString(writer, kSaveSignature);
  int32_t id = 100;
  for (const Bytes& record : FullSaveRecords()) {
    WriteChunk(writer, id, id == replaced ? payload : record);
    ++id;
  }
  return writer.Take();
}

// States whose bytes are not in the form that their writers make, or not in their layout at
// all; whoever keeps them must keep them as they are.
struct TOddState {
  const char* What;
  int32_t Chunk;
  const char* Name;  // the record's name in the data tool's JSON
  Bytes Payload;
  // The data tool shows it in its shape all the same: lists are written in the order given.
  bool Shaped = false;
};

inline std::vector<TOddState> OddStates() {
  const Bytes actor = RecordOf({IntOf(31, 2)});
  return {
      {"a list with bytes after it", 103, "Pictures", Concat({ListOf({{1, actor}}), {9, 9}})},
      {"a list shorter than its count", 103, "Pictures", Concat({{3, 1}, actor})},
      {"a list out of order", 103, "Pictures", ListOf({{2, actor}, {1, actor}}), true},
      {"a list of one number repeated", 103, "Pictures", ListOf({{5, actor}, {5, RecordOf({})}}),
       true},
      {"a record without its end", 112, "Panorama", IntOf(1, 50)},
      {"a record out of order", 112, "Panorama", RecordOf({IntOf(12, 7), IntOf(11, 2)})},
      {"a record with a chunk repeated", 112, "Panorama", RecordOf({IntOf(21, 5), IntOf(21, 6)})},
      {"a record with bytes after its end", 112, "Panorama", Concat({RecordOf({}), {1, 2, 3}})},
      {"nothing at all", 112, "Panorama", {}},
  };
}

}  // namespace zenval
