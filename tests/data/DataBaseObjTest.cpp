#include "data/DataBaseObj.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/ErrorPlace.h"
#include "support/DataBaseSample.h"
#include "support/PlayerRun.h"
#include "support/SplitChunks.h"

namespace zenval {
namespace {

// The leading 0x0B is the length, 11, of the text after it, the same form that ReadString and
// WriteString handle below.
const Bytes kSignature = Concat({{0x0B}, Text("LcfDataBase")});

// Switch 2 named "B", as a table chunk.
const Bytes kSwitchChunk = IntChunk(23, {0x01, 0x02, 0x01, 0x01, 0x42, 0x00});

// Gathers the 15 tables that share the TCatalog base, so that one loop can check them. Vocabulary,
// System and BattleLayout have chunks of their own but are left out. The pointers lead into `db`
// and are valid only while it lives.
std::vector<const TCatalog*> ListTables(const TLcfDataBase& db) {
  return {&db.Actors,   &db.Classes,  &db.Skills,     &db.Items,        &db.Enemies,
          &db.Troops,   &db.Terrains, &db.Attributes, &db.States,       &db.Animations,
          &db.ChipSets, &db.Switches, &db.Variables,  &db.CommonEvents, &db.BattlerAnimations};
}

TEST(DataBase, OnlyTheSignatureGivesOneDefaultItemPerListAndTheSystemDefaults) {
  TLcfDataBase db;
  // Filling the tables first proves that a load resets them; on a fresh database the checks would
  // pass even if Load left absent tables alone.
  FillSampleDataBase(db);
  Load(db, kSignature);

  for (const TCatalog* list : ListTables(db)) {
    // An ASSERT, because the next line dereferences the first item.
    ASSERT_EQ(list->Count(), 1u);
    EXPECT_EQ(list->ItemAt(0)->Id(), 1);
  }
  const TLcfSystem& system = db.System;
  EXPECT_EQ(system.PartySize, 1);
  EXPECT_EQ(system.PartyMember(0), 1);
  EXPECT_EQ(system.PartyMember(1), 0);
  int sounds = 0;
  // Walks the record's field table instead of naming each sound. The cast to a reference throws
  // std::bad_cast when a Record field is not a TLcfSoundBase, so adding a record of another type
  // makes this loop fail.
  for (const TCatalogVarData& field : system.Fields()) {
    if (field.Kind != ECatalogKind::Record) continue;
    const auto& sound = dynamic_cast<const TLcfSoundBase&>(field.Ref<TCatalogBaseItem>(system));
    EXPECT_EQ(sound.Name, "(OFF)") << field.Name;
    EXPECT_EQ(sound.Volume, 100) << field.Name;
    ++sounds;
  }
  // Without the count, a loop that met no Record field would pass having checked nothing.
  EXPECT_EQ(sounds, 8 + 12);
  for (uint8_t transition : {system.TeleportEraseTransition, system.TeleportShowTransition,
                             system.BattleStartEraseTransition, system.BattleStartShowTransition,
                             system.BattleEndEraseTransition, system.BattleEndShowTransition})
    EXPECT_EQ(transition, 0);
  EXPECT_EQ(system.TestParty.Count(), 0u);

  const TLcfCommonEventItem& event = db.CommonEvents.Get(1);
  EXPECT_EQ(event.Trigger, kCommonEventCalled);
  EXPECT_EQ(event.Switch, 1);
  EXPECT_EQ(event.Script.Count(), 1u) << "the one end line";
  // Tile 10000 is entry 0 of the upper table, whose default is 31.
  EXPECT_EQ(db.ChipSets.Get(1).UpperPassageOf(10000), 31);
  EXPECT_EQ(db.Vocabulary.Text(114), "");
}

TEST(DataBase, ChunksOfOtherNumbersAreSkippedByTheirLength) {
  // Each payload would break a table if it were read as one.
  for (int32_t id : {0, 26, 27, 28, 31, 33, 1000, -1}) {
    // As a table, the payload would start with a count of 7 * 2^28 + 268435455 = 2147483647. The
    // switch chunk behind it is found only if exactly the six payload bytes are skipped. Number 0
    // is in the set because it does not end the file at this level.
    TLcfDataBase db;
    Load(db,
         Concat({kSignature, IntChunk(id, {0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x05}), kSwitchChunk}));
    // The loaded table replaces the default one instead of adding to it: item 1 is gone and item 2
    // is the one left.
    ASSERT_EQ(db.Switches.Count(), 1u) << id;
    EXPECT_EQ(db.Switches.Get(2).Name, "B") << id;
    EXPECT_EQ(db.Variables.Count(), 1u) << "a table missing from the file keeps its default";
  }
}

TEST(DataBase, ATestPartyEquipmentChunkCutShortKeepsItsDefaultAndTheRestLoads) {
  // System: party size 3; test party member 1 with actor 4 and an empty weapon chunk.
  const Bytes testParty = {0x01, 0x01, 0x01, 0x01, 0x04, 0x0B, 0x00, 0x00};
  const Bytes system = Concat({{0x15, 0x01, 0x03, 0x55, 0x08}, testParty, {0x00}});
  TLcfDataBase db;
  ASSERT_NO_THROW(Load(db, Concat({kSignature, IntChunk(22, system), kSwitchChunk})));
  EXPECT_EQ(db.System.PartySize, 3);
  ASSERT_EQ(db.System.TestParty.Count(), 1u);
  EXPECT_EQ(db.System.TestParty.Find(1)->Actor, 4);
  EXPECT_EQ(db.System.TestParty.Find(1)->EquipmentOf(0), 0);
  EXPECT_EQ(db.Switches.Get(2).Name, "B");
}

TEST(DataBase, WritesEveryTableInChunkOrder) {
  TLcfDataBase db;
  FillSampleDataBase(db);
  const Bytes file = Saved(db);
  TByteReader reader(file);
  ASSERT_EQ(ReadString(reader), "LcfDataBase");
  std::vector<TChunkBytes> chunks = SplitChunks(reader);
  TLcfDataBase back;
  Load(back, file);
  EXPECT_EQ(Saved(back), file);

  using TSave = Bytes (*)(const TLcfDataBase&);
  const struct {
    int32_t Chunk;
    TSave Save;
  } tables[] = {
      {11, [](const TLcfDataBase& d) { return Saved(d.Actors); }},
      {12, [](const TLcfDataBase& d) { return Saved(d.Skills); }},
      {13, [](const TLcfDataBase& d) { return Saved(d.Items); }},
      {14, [](const TLcfDataBase& d) { return Saved(d.Enemies); }},
      {15, [](const TLcfDataBase& d) { return Saved(d.Troops); }},
      {16, [](const TLcfDataBase& d) { return Saved(d.Terrains); }},
      {17, [](const TLcfDataBase& d) { return Saved(d.Attributes); }},
      {18, [](const TLcfDataBase& d) { return Saved(d.States); }},
      {19, [](const TLcfDataBase& d) { return Saved(d.Animations); }},
      {20, [](const TLcfDataBase& d) { return Saved(d.ChipSets); }},
      {21, [](const TLcfDataBase& d) { return Saved(d.Vocabulary); }},
      {22, [](const TLcfDataBase& d) { return Saved(d.System); }},
      {23, [](const TLcfDataBase& d) { return Saved(d.Switches); }},
      {24, [](const TLcfDataBase& d) { return Saved(d.Variables); }},
      {25, [](const TLcfDataBase& d) { return Saved(d.CommonEvents); }},
      {29, [](const TLcfDataBase& d) { return Saved(d.BattleLayout); }},
      {30, [](const TLcfDataBase& d) { return Saved(d.Classes); }},
      {32, [](const TLcfDataBase& d) { return Saved(d.BattlerAnimations); }},
  };
  ASSERT_EQ(chunks.size(), std::size(tables));
  for (size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].Id, tables[i].Chunk);
    EXPECT_EQ(tables[i].Save(db), chunks[i].Payload) << "chunk " << tables[i].Chunk;
  }
}

TEST(DataBase, BadFilesAreReadErrorsThatNameTheChunkWhereTheyFailed) {
  const struct {
    const char* What;
    Bytes File;
    const char* Path;
  } cases[] = {
      {"an empty file", {}, ""},
      {"a signature cut short", {0x0B, 0x4C, 0x63, 0x66}, ""},
      {"a table chunk longer than the file", Concat({kSignature, {0x17, 0x05, 0x00}}), "Switches"},
      {"a list with fewer items than its count",
       Concat({kSignature, IntChunk(23, {0x02, 0x01, 0x00})}), "Switches"},
      {"a record without its 0", Concat({kSignature, IntChunk(22, {0x0A, 0x01, 0x05})}), "System"},
      {"a name longer than its record",
       Concat({kSignature, IntChunk(23, {0x01, 0x02, 0x01, 0x05, 0x42, 0x00})}), "Switches/2/Name"},
      {"a chunk of a newer editor cut short", Concat({kSignature, {0x1F, 0x05, 0x00}}), "chunk 31"},
  };
  for (const auto& c : cases) {
    TLcfDataBase db;
    try {
      Load(db, c.File);
      ADD_FAILURE() << c.What << " was taken";
    } catch (const EReadError&) {
      EXPECT_EQ(ErrorChunkPath(ErrorPlaces(std::current_exception())), c.Path) << c.What;
    }
  }

  for (const char* signature : {"LcfMapTree", "LcfDataBasf", "LcfDataBase2", ""}) {
    TLcfDataBase db;
    TByteWriter file;
    WriteString(file, signature);
    file.WriteBytes(kSwitchChunk);
    try {
      Load(db, file.Bytes());
      ADD_FAILURE() << signature << " was taken";
    } catch (const EReadError& error) {
      EXPECT_STREQ(error.what(), "無効なシグネチャです。");
    }
    EXPECT_EQ(db.Switches.Find(2), nullptr) << "nothing is loaded";
  }
}

TEST(DataBase, OnlyWritingTheFileCountsTheSave) {
  TempFolder folder;
  const std::string path = folder.File("ZENVAL_RT.ldb");
  TLcfDataBase db;
  // Saving to memory leaves the count at 0. SaveToFile raises it in the database itself and before
  // the bytes are made, so after two calls the file holds 2 and not 1.
  EXPECT_EQ(Saved(db), Saved(db));
  EXPECT_EQ(db.System.SaveCount, 0);
  db.SaveToFile(path);
  db.SaveToFile(path);
  TLcfDataBase back;
  back.LoadFromFile(path);
  EXPECT_EQ(back.System.SaveCount, 2);
  EXPECT_THROW(back.LoadFromFile(folder.File("missing.ldb")), std::runtime_error);
}

TEST(DataBase, AFileAboveTheCapIsRefused) {
  TempFolder folder;
  const std::string path = folder.File("ZENVAL_RT.ldb");
  TLcfDataBase().SaveToFile(path);
  // The file was valid until now, so its size is the one reason to refuse it, and a single byte
  // over the cap is enough.
  std::filesystem::resize_file(path, kMaxDataBaseBytes + 1);  // sparse: nothing is written
  TLcfDataBase db;
  // ItemById creates the missing switch. It serves as a marker: if loading cleared the tables
  // before checking the size, switch 7 would be gone at the end.
  db.Switches.ItemById(7);
  try {
    db.LoadFromFile(path);
    ADD_FAILURE() << "a file above the cap was read";
  } catch (const std::runtime_error& error) {
    // The text is checked because a missing file raises a std::runtime_error as well.
    EXPECT_NE(std::string(error.what()).find("is larger than"), std::string::npos) << error.what();
  }
  EXPECT_NE(db.Switches.Find(7), nullptr) << "nothing is loaded";
}

TEST(DataBase, CheckedAccessorsRaiseTheirTablesMessages) {
  using TGet = std::function<void(const TLcfDataBase&, int32_t)>;
  const struct {
    const char* Table;
    TGet Get;
    const char* Message;
  } cases[] = {
      {"actors", [](auto& db, int32_t id) { db.Actors.Get(id); }, "無効な主人公が指定されました。"},
      {"classes", [](auto& db, int32_t id) { db.Classes.Get(id); }, "無効な職業が指定されました。"},
      {"skills", [](auto& db, int32_t id) { db.Skills.Get(id); },
       "無効な特殊技能が指定されました。"},
      {"items", [](auto& db, int32_t id) { db.Items.Get(id); }, "無効なアイテムが指定されました。"},
      {"enemies", [](auto& db, int32_t id) { db.Enemies.Get(id); },
       "無効な敵キャラが指定されました。"},
      {"troops", [](auto& db, int32_t id) { db.Troops.Get(id); },
       "無効な敵グループが指定されました。"},
      {"terrain", [](auto& db, int32_t id) { db.Terrains.Get(id); },
       "無効な地形が指定されました。"},
      {"attributes", [](auto& db, int32_t id) { db.Attributes.Get(id); },
       "無効な属性が指定されました。"},
      {"states", [](auto& db, int32_t id) { db.States.Get(id); }, "無効な状態が指定されました。"},
      {"animations", [](auto& db, int32_t id) { db.Animations.Get(id); },
       "無効な戦闘アニメが指定されました。"},
      {"animations by position", [](auto& db, int32_t id) { db.Animations.GetAt(id - 1); },
       "無効な戦闘アニメが指定されました。"},
      {"battler animations", [](auto& db, int32_t id) { db.BattlerAnimations.Get(id); },
       "無効な戦闘アニメが指定されました。"},
      {"battler animations by position",
       [](auto& db, int32_t id) { db.BattlerAnimations.GetAt(id - 1); },
       "無効な戦闘アニメが指定されました。"},
      {"chipsets", [](auto& db, int32_t id) { db.ChipSets.Get(id); },
       "無効なチップセットが指定されました。"},
      {"switches", [](auto& db, int32_t id) { db.Switches.Get(id); },
       "無効なスイッチが指定されました。"},
      {"variables", [](auto& db, int32_t id) { db.Variables.Get(id); },
       "無効な変数が指定されました。"},
      {"common events", [](auto& db, int32_t id) { db.CommonEvents.Get(id); },
       "無効なコモンイベントが指定されました。"},
      {"common events by position", [](auto& db, int32_t id) { db.CommonEvents.GetAt(id - 1); },
       "無効なコモンイベントが指定されました。"},
      {"battle commands", [](auto& db, int32_t id) { db.BattleLayout.Commands.Get(id); },
       "無効な戦闘コマンドが指定されました。"},
      {"battle commands by position",
       [](auto& db, int32_t id) { db.BattleLayout.Commands.GetAt(id - 1); },
       "無効な戦闘コマンドが指定されました。"},
      {"a skill's motion records",
       [](auto& db, int32_t id) { db.Skills.Get(1).BattleGraphics.Get(id); },
       "無効な CBAData が指定されました。"},
  };
  const TLcfDataBase db;
  for (const auto& c : cases) {
    EXPECT_NO_THROW(c.Get(db, 1)) << c.Table;
    for (int32_t missing : {0, 2}) ExpectMissing({c.Table, [&] { c.Get(db, missing); }, c.Message});
  }
}

TEST(DataBase, ForEachTextVisitsFieldsListsRecordsAndScriptLines) {
  TLcfDataBase db;
  db.Switches.ItemById(2).Name = "switch";
  db.Vocabulary.Text(114) = "New Game";
  db.System.TitleName = "Title";
  TLcfCommonEventItem& event = db.CommonEvents.ItemById(1);
  event.Name = "event";
  event.Script.Clear();
  event.Script.Add({10110, 0, "message line", {}});
  std::vector<std::string> texts;
  db.ForEachText([&texts](const std::string& text) { texts.push_back(text); });
  for (const char* text : {"switch", "New Game", "Title", "event", "message line"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

}  // namespace
}  // namespace zenval
