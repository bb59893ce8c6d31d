// zenval-data's converter: data files to JSON and back, and the tool as a program.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "support/CatalogBytes.h"
#include "support/DataBaseSample.h"
#include "support/EveryField.h"
#include "support/FullSave.h"
#include "support/MapSample.h"
#include "support/PlayerRun.h"
#include "support/SplitChunks.h"
#include "support/TestGlyphSource.h"
#include "tools/JsonRecords.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// A data file is a signature string followed by its chunks; body brings the chunks and, where the
// format wants one, the closing 0.
Bytes Signed(const char* signature, const Bytes& body) {
  TByteWriter writer;
  WriteString(writer, signature);
  writer.WriteBytes(body);
  return writer.Take();
}

// The sample database, with chunks no record knows in an actor and a variable, and text that
// does not survive a trip through UTF-8.
Bytes SampleDataBase() {
  TLcfDataBase db;
  FillSampleDataBase(db);
  Load(db.Actors, Concat({{1, 1}, Chunk(1, {'A', 'l'}), Chunk(6, {5, 0x80}), {0}}));
  db.Switches.ItemById(4).Name = "\xED\x40";
  Load(db.Variables.ItemById(2),
       Concat({Chunk(1, {0x95, 0xcf, 0x90, 0x94, '2'}), Chunk(90, {1, 2, 3}), {0}}));
  return Saved(db);
}

Bytes SampleMapTree() {
  TLcfMapTree tree;
  FillSampleMapTree(tree);
  return Saved(tree);
}

Bytes SampleMap() {
  TLcfMap map;
  FillSampleMap(map);
  // The reference stays valid because nothing below adds or removes events or pages.
  std::vector<TLcfMoveRouteItem>& route = map.Events.ItemAt(0)->Pages.ItemAt(0)->MoveRoute.Commands;
  map.Events.ItemAt(0)->Pages.ItemAt(0)->Condition.Actor = 0;  // left out, read back as 1
  // Leaves exactly two commands: one that is a bare code, and one that also carries a name and an
  // index, so that the JSON shows both forms.
  route.resize(2);
  route[0].Code = 1;
  route[1].Code = 34;
  route[1].Name = "Hero";
  route[1].Index = 2;
  TByteWriter writer;
  map.SaveUnit(writer);
  return writer.Take();
}

// A save as the player writes it, with a state the player does not build yet kept from a file
// made elsewhere.
Bytes SampleSave() {
  TLcfDataBase dataBase;
  TResourceLookup resources("/nonexistent", "/nonexistent");
  TTestGlyphSource glyphs;
  TLcfMapTree tree;
  TLcfgSaveData save(dataBase, tree, resources, glyphs, "", [] { return 0.0; });
  TLcfgSystem& system = save.System;
  system.SetSwitch(3, true);
  system.SetVariable(2, -5);
  system.FaceName = "Hero";
  system.CurrentMusic.Name = "Town";
  save.Header.SaveTime = 36526.5;
  save.Header.LeaderName = "\x83\x41\x83\x8B";  // アル
  save.Header.LeaderLevel = 7;
  save.Map.DisplayX = 5;
  save.Teleports.SetPoint(3, 4, 5, true, 6);
  const Bytes written = save.SaveToBytes();
  TByteReader reader(written);
  ReadString(reader);
  Bytes body;
  for (const TChunkBytes& chunk : SplitChunks(reader))
    body = Concat(
        {body, IntChunk(chunk.Id, chunk.Id == 112 ? Concat({Chunk(1, {5}), {0}}) : chunk.Payload)});
  return Signed(kSaveSignature, body);
}

// Through the JSON text, as the tool writes and reads it.
Bytes RoundTrip(const Bytes& file, std::vector<std::string>& notes,
                std::vector<std::string>& warnings) {
  // Dumping to text and parsing it again makes sure that nothing survives only in the Json object
  // in memory.
  const Json json = Json::parse(DumpDataFile(file, notes).dump());
  return BuildDataFile(json, warnings);
}

TEST(DataTool, FilesOfTheWritersComeBackByteForByte) {
  const struct {
    const char* What;
    Bytes File;
  } cases[] = {
      {"database", SampleDataBase()},
      {"default database", Saved(TLcfDataBase())},
      {"database with a table of a newer editor", Concat({Saved(TLcfDataBase()), Chunk(40, {9})})},
      {"map tree", SampleMapTree()},
      {"map", SampleMap()},
      {"save", SampleSave()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::string> notes, warnings;
    // Equal bytes mean that unknown chunks, odd text and left-out defaults all came through.
    EXPECT_EQ(RoundTrip(c.File, notes, warnings), c.File);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
  }
}

TEST(DataTool, JsonHasTheStructuredFormsAndKeepsWhatNoRecordKnows) {
  std::vector<std::string> notes;
  const Json db = DumpDataFile(SampleDataBase(), notes);
  EXPECT_EQ(db["Actors"][0]["Unknown6"], (Json{{"id", 6}, {"hex", "0580"}}));
  EXPECT_EQ(db["Variables"][1]["Name"], "変数2");
  EXPECT_EQ(db["Switches"][3]["Name"], (Json{{"sjis", "ed40"}}));
  const Json& line = db["CommonEvents"][0]["ScriptData"][1];
  EXPECT_EQ(line, (Json{{"Code", 10111},
                        {"Indent", 1},
                        {"Text", "a line of message text"},
                        {"Params", {1, -1, 1}}}));
  const Json& member = db["System"]["TestParty"][0];
  EXPECT_EQ(member["Shield"], 3);
  EXPECT_EQ(member["Helmet"], 0x8000);
  EXPECT_EQ(member["Accessory"], 9);
  const Json map = DumpDataFile(SampleMap(), notes);
  EXPECT_EQ(map["Events"][0]["Pages"][0]["MoveRoute"]["RouteData"],
            (Json{{{"Code", 1}}, {{"Code", 34}, {"Name", "Hero"}, {"Index", 2}}}));
  EXPECT_EQ(map["GeneratorTiles"][1], 10002);
  ASSERT_EQ(map["LowerLayer"].size(), 3u);
  EXPECT_EQ(map["LowerLayer"][2][4], 4000 + 50 * 4 + 2);
}

TEST(DataTool, AWesternDataBaseRoundTripsWithItsTextReadableInJson) {
  const TTextEncoding western = *TTextEncoding::Named("1252");
  TLcfDataBase db;
  db.Vocabulary.Text(114) = western.FromUtf8("Café").value();
  db.Vocabulary.Text(115) = western.FromUtf8("Æther").value();
  db.Switches.ItemById(1).Name = western.FromUtf8("naïve").value();
  db.Switches.ItemById(2).Name = "a\x81";  // a byte that the page lacks
  TLcfCommonEventItem& event = db.CommonEvents.ItemById(1);
  event.Script.Clear();
  event.Script.Add({10110, 0, western.FromUtf8("Größe ¿Sí?").value(), {}});
  event.Script.Add({0, 0, "", {}});
  const Bytes file = Saved(db);

  std::vector<std::string> notes, warnings;
  const Json json = Json::parse(DumpDataFile(file, notes).dump());
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(json.begin().key(), "Type");
  EXPECT_EQ(std::next(json.begin()).key(), "Encoding");
  EXPECT_EQ(json["Encoding"], "1252");
  EXPECT_EQ(json["Vocabulary"]["Text114"], "Café");
  EXPECT_EQ(json["Vocabulary"]["Text115"], "Æther");
  EXPECT_EQ(json["Switches"][0]["Name"], "naïve");
  EXPECT_EQ(json["Switches"][1]["Name"], (Json{{"sjis", "6181"}}));
  EXPECT_EQ(json["CommonEvents"][0]["ScriptData"][0]["Text"], "Größe ¿Sí?");
  EXPECT_EQ(BuildDataFile(json, warnings), file);

  // Read as another page the file still comes back whole, through raw bytes where it must.
  const Json asJapanese = DumpDataFile(file, notes, TTextEncoding::ShiftJis());
  EXPECT_EQ(asJapanese["Encoding"], "932");
  EXPECT_EQ(BuildDataFile(asJapanese, warnings), file);
  // JSON without "Encoding" is Shift-JIS, as it was before files named their page.
  Json unnamed = asJapanese;
  unnamed.erase("Encoding");
  EXPECT_EQ(BuildDataFile(unnamed, warnings), file);
}

// Every record of the typed tables with every field set; each field has a key of its name and
// the file comes back whole.
TEST(DataTool, EveryFieldOfEveryTableIsNamedAndBuildsBack) {
  TLcfDataBase db;
  db.ForEachTable([](int32_t chunk, const char*, auto& table) {
    if constexpr (std::is_base_of_v<TCatalog, std::remove_reference_t<decltype(table)>>) {
      if (chunk == 15 || chunk == 25) return;  // scripts have forms of their own
      FillEveryField(table.ItemById(2));
    }
  });
  FillEveryField(db.BattleLayout);
  const Bytes file = Saved(db);
  std::vector<std::string> notes, warnings;
  const Json json = DumpDataFile(file, notes);
  EXPECT_TRUE(notes.empty()) << notes.front();
  const std::function<void(const TCatalogBaseItem&, const Json&, const std::string&)> expectNamed =
      [&](const TCatalogBaseItem& record, const Json& object, const std::string& place) {
        for (const auto& [key, value] : object.items())
          EXPECT_EQ(key.find("Unknown"), std::string::npos) << place << "/" << key;
        for (const TCatalogVarData& field : record.Fields()) {
          ASSERT_TRUE(object.contains(field.Name)) << place << "/" << field.Name;
          const Json& value = object[field.Name];
          if (field.Kind == ECatalogKind::Record)
            expectNamed(field.Ref<TCatalogBaseItem>(record), value, place + "/" + field.Name);
          if (field.Kind == ECatalogKind::List)
            for (size_t i = 0; i < value.size(); ++i)
              expectNamed(*field.Ref<TCatalog>(record).ItemAt(i), value[i],
                          place + "/" + field.Name + "/" + std::to_string(i));
        }
      };
  db.ForEachTable([&](int32_t, const char* name, const auto& table) {
    if constexpr (std::is_base_of_v<TCatalog, std::remove_reference_t<decltype(table)>>) {
      for (size_t i = 0; i < table.Count(); ++i)
        expectNamed(*table.ItemAt(i), json[name][i], std::string(name) + "/" + std::to_string(i));
    } else {
      expectNamed(table, json[name], name);
    }
  });
  EXPECT_EQ(RoundTrip(file, notes, warnings), file);
}

// An editor leaves out nothing that it always writes, but a file made elsewhere may: the JSON
// then shows what the player reads, not the field's fill.
TEST(DataTool, AChunkLeftOutDumpsAsWhatTheRecordClearsItTo) {
  const Bytes emptyRecord = {0x01, 0x01, 0x00};  // one item, number 1, no chunks
  const Bytes file = Signed(
      kDataBaseSignature,
      Concat({IntChunk(11, emptyRecord), IntChunk(12, emptyRecord), IntChunk(30, emptyRecord)}));
  std::vector<std::string> notes, warnings;
  const Json json = DumpDataFile(file, notes);
  EXPECT_EQ(json["Actors"][0]["Curves"][kMaxLevel], 0) << "max MP at level 1";
  EXPECT_EQ(json["Classes"][0]["BattleCommands"][6], 0);
  EXPECT_EQ(json["Skills"][0]["BattleGraphics"].size(), 1u);
  TLcfDataBase read, built;
  Load(read, file);
  Load(built, BuildDataFile(json, warnings));
  EXPECT_EQ(Saved(built), Saved(read));
}

TEST(DataTool, APerIdArrayWithoutItsCountIsCounted) {
  std::vector<std::string> warnings;
  const Json json = Json::parse(R"({"Type": "database", "Actors": [
      {"Id": 1, "StateRanks": [0, 4]},
      {"Id": 2, "StateRanks": [0, 4], "StateRankCount": 5},
      {"Id": 3, "StateRanks": [0, 4], "StateRankCount": 1}]})");
  TLcfDataBase db;
  Load(db, BuildDataFile(json, warnings));
  EXPECT_EQ(db.Actors.Get(1).StateRank(2), 4);
  EXPECT_EQ(db.Actors.Get(1).StateRanks.size(), 2u);
  EXPECT_EQ(db.Actors.Get(2).StateRanks, (Bytes{0, 4})) << "the middle ranks added are trimmed";
  EXPECT_EQ(db.Actors.Get(3).StateRanks, Bytes{0});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Actors/3/StateRanks"), std::string::npos) << warnings[0];
}

TEST(DataTool, ASaveIsItsRecordsByName) {
  std::vector<std::string> notes;
  const Json save = DumpDataFile(SampleSave(), notes);
  EXPECT_EQ(save["Type"], "save");
  EXPECT_EQ(save["Header"]["SaveTime"], 36526.5);
  EXPECT_EQ(save["Header"]["LeaderName"], "アル");
  EXPECT_EQ(save["System"]["Switches"], (Json{0, 0, 1}));
  EXPECT_EQ(save["System"]["CurrentMusic"]["Name"], "Town");
  EXPECT_EQ(save["Map"]["DisplayX"], 5);
  EXPECT_EQ(save["Teleports"][1]["Id"], 3);
  EXPECT_EQ(save["Teleports"][1]["SwitchOnArrival"], 1);
  EXPECT_EQ(save["Panorama"]["Unknown1"], (Json{{"id", 1}, {"hex", "05"}}));
  // The database's one common event, idle.
  ASSERT_EQ(save["CommonEvents"].size(), 1u);
  EXPECT_EQ(save["CommonEvents"][0]["Id"], 1);
  EXPECT_EQ(save["CommonEvents"][0]["Scripter"]["Stack"], Json::array());
  EXPECT_TRUE(notes.empty());

  // Of repeated chunks the first counts, as for the player, and the dump says so.
  const Bytes repeated = Concat({SampleSave(), IntChunk(100, Concat({{1, 8}, Bytes(8, 0), {0}}))});
  EXPECT_EQ(DumpDataFile(repeated, notes)["Header"]["SaveTime"], 36526.5);
  ASSERT_FALSE(notes.empty());
  EXPECT_NE(notes.front().find("chunk 100"), std::string::npos) << notes.front();

  // A save written by hand loads as the player reads it; what it leaves out is reset.
  Json hand = {{"Type", "save"},
               {"Header", {{"SaveTime", 2.5}}},
               {"System", {{"FrameCount", 40}, {"MessageAvoidHero", 1}}}};
  std::vector<std::string> warnings;
  const Bytes built = BuildDataFile(hand, warnings);
  EXPECT_TRUE(warnings.empty());
  TLcfgSaveHeader header;
  ASSERT_TRUE(ScanSaveHeader(built, header));
  EXPECT_EQ(header.SaveTime, 2.5);
  TByteReader reader(built);
  ReadString(reader);
  const std::vector<TChunkBytes> chunks = SplitChunks(reader);
  ASSERT_EQ(chunks.size(), 15u);
  TLcfSystem dataBase;
  TResourceLookup resources("/nonexistent", "/nonexistent");
  TTestGlyphSource glyphs;
  TLcfgSystem system(dataBase, resources, glyphs);
  system.FrameCount = 40;
  EXPECT_EQ(chunks[1].Payload, Saved(system)) << "defaults are left out as the writer does";
  EXPECT_EQ(chunks[14].Payload, Bytes{0});
}

TEST(DataTool, ASaveWithEveryStateComesBackByteForByteWithItsListsAsLists) {
  const Bytes file = FullSave();
  std::vector<std::string> notes, warnings;
  const Json save = DumpDataFile(file, notes);
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(BuildDataFile(Json::parse(save.dump()), warnings), file);
  EXPECT_TRUE(warnings.empty());

  const auto ids = [](const Json& list) {
    std::vector<int> numbers;
    for (const Json& item : list) numbers.push_back(item["Id"].get<int>());
    return numbers;
  };
  EXPECT_EQ(ids(save["Actors"]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(save["Actors"][0]["Level"], 12);
  EXPECT_EQ(save["Actors"][1]["Skills"], (Json{4, 0, 9, 0}));
  EXPECT_EQ(save["Party"]["Members"], (Json{1, 0, 3, 0}));
  EXPECT_EQ(save["Party"]["Gold"], 1234);
  EXPECT_EQ(ids(save["Pictures"]), (std::vector<int>{1, 50}));
  EXPECT_EQ(ids(save["Teleports"]), (std::vector<int>{0, 5, 9}));
  EXPECT_EQ(save["Map"]["EncounterSteps"], 30);
  EXPECT_EQ(ids(save["CommonEvents"]), (std::vector<int>{1, 2}));
  EXPECT_EQ(save["CommonEvents"][0]["Scripter"]["WaitFrames"], 20);
  EXPECT_EQ(save["CommonEvents"][0]["Scripter"]["Stack"][0]["LineIndex"], 1);
  EXPECT_EQ(save["Hero"]["SavedMapCounter"], 3);
  EXPECT_EQ(save["Hero"]["ScreenOffsetX"], 2000);
  EXPECT_EQ(save["Vehicle1"]["VehicleKind"], 1);
  EXPECT_EQ(save["Vehicle2"]["GraphicOverrideName"], "Galleon");
  EXPECT_EQ(save["Vehicle2"]["GraphicOverrideIndex"], 3);
  EXPECT_EQ(save["Vehicle3"]["RisingCount"], 128);
  EXPECT_EQ(save["Vehicle3"]["Speed"], 5);
  EXPECT_EQ(save["Header"]["LeaderHp"], 345);
  EXPECT_EQ(save["System"]["Switches"], (Json{0, 0, 1}));

  // An actor edited in the JSON reaches the file.
  Json edited = save;
  edited["Actors"][2]["ClassId"] = 5;
  const Bytes built = BuildDataFile(edited, warnings);
  EXPECT_EQ(built, FullSave(108, FullSaveParty(5).Actors));
}

// Such a state stays its bytes, which build writes back as they were.
TEST(DataTool, AStateNotInItsWritersFormIsKeptAsItsBytes) {
  for (const TOddState& state : OddStates()) {
    SCOPED_TRACE(state.What);
    const Bytes file = FullSave(state.Chunk, state.Payload);
    std::vector<std::string> notes, warnings;
    const Json save = DumpDataFile(file, notes);
    if (state.Shaped)
      EXPECT_TRUE(save[state.Name].is_array());
    else
      EXPECT_EQ(save[state.Name], (Json{{"hex", HexBytes(state.Payload)}}));
    EXPECT_EQ(BuildDataFile(Json::parse(save.dump()), warnings), file);
  }
}

// A map whose chunks the player reads alike but the writer would not make.
TEST(DataTool, DumpNamesWhatIsNotInTheWritersFormAndBuildWritesThatForm) {
  // Each body loads without trouble. The bytes 0x80 0x02 hold seven bits each, 0 × 128 + 2 = 2,
  // which one byte could hold; chunk 1 with the value 1 repeats the default.
  const struct {
    const char* What;
    Bytes Body;
    const char* Place;
  } cases[] = {
      {"a non-minimal integer", Concat({Chunk(1, {0x80, 0x02}), {0}}), "ChipSet"},
      {"chunks out of order", Concat({Chunk(3, {3}), Chunk(2, {5}), {0}}), "chunk 2"},
      {"a default written out", Concat({Chunk(1, {1}), {0}}), "ChipSet"},
      {"a flag byte 2", Concat({Chunk(31, {2}), {0}}), "UsePanorama"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const Bytes file = Signed(kMapSignature, c.Body);
    std::vector<std::string> notes, warnings;
    TLcfMap map;
    TByteReader reader(file);
    // The expected bytes come from loading the same file and saving it again, so the test follows
    // the writer and does not spell its form out.
    map.LoadUnit(reader);
    TByteWriter expected;
    map.SaveUnit(expected);
    EXPECT_EQ(RoundTrip(file, notes, warnings), expected.Bytes());
    ASSERT_FALSE(notes.empty());
    // Place is searched in the first note only, so the deviation must be the first thing reported.
    EXPECT_NE(notes.front().find(c.Place), std::string::npos) << notes.front();
  }
}

TEST(DataTool, BuildWarnsOfAValueThatReadsBackDifferently) {
  std::vector<std::string> notes;
  Json map = DumpDataFile(SampleMap(), notes);
  for (const int actor : {0, 1}) {
    SCOPED_TRACE(actor);
    map["Events"][0]["Pages"][0]["Condition"]["Actor"] = actor;
    std::vector<std::string> warnings;
    BuildDataFile(map, warnings);
    // Actor 0 is left out of the file and reads back as 1, hence one warning. Actor 1 reads back
    // as itself and gives none.
    ASSERT_EQ(warnings.size(), actor == 0 ? 1u : 0u);
    if (actor == 0) {
      EXPECT_NE(warnings[0].find("Condition/Actor"), std::string::npos) << warnings[0];
    }
  }
}

// Where a file leaves a block out, the JSON shows what the player reads, so that building
// the JSON after an edit keeps it.
TEST(DataTool, ABlockLeftOutShowsWhatThePlayerReads) {
  std::vector<std::string> notes, warnings;
  const Json chipSetDb = {{"Type", "database"}, {"ChipSets", {{{"Id", 1}}}}};
  Json db = DumpDataFile(BuildDataFile(chipSetDb, warnings), notes);
  EXPECT_EQ(db["ChipSets"][0]["UpperPassage"][0], 31) << "the blank upper tile is above";
  db["ChipSets"][0]["UpperPassage"][1] = 0;
  TLcfDataBase edited;
  Load(edited, BuildDataFile(db, warnings));
  EXPECT_EQ(edited.ChipSets.Get(1).UpperPassage[0], 31);
  EXPECT_EQ(edited.ChipSets.Get(1).UpperPassage[1], 0);

  // A page without script chunks reads as one end line.
  const Json pageMap = {{"Type", "map"}, {"Events", {{{"Id", 1}, {"Pages", {{{"Id", 1}}}}}}}};
  const Json map = DumpDataFile(BuildDataFile(pageMap, warnings), notes);
  const Json endLine = {{"Code", 0}, {"Indent", 0}, {"Text", ""}, {"Params", Json::array()}};
  EXPECT_EQ(map["Events"][0]["Pages"][0]["ScriptData"], Json::array({endLine}));
  TLcfMap rebuilt;
  const Bytes bytes = BuildDataFile(map, warnings);
  TByteReader reader(bytes);
  rebuilt.LoadUnit(reader);
  EXPECT_EQ(rebuilt.Events.Get(1).Pages.Get(1).Script.Count(), 1u);
}

// Files that the fuzzer found dumping into JSON that build refused. Each now dumps as the player
// reads it, and the JSON builds a file that dumps and builds to itself, or the dump refuses the
// file as the player's load does.
TEST(DataTool, WhatDumpWritesBuildsAsThePlayerReadsTheFileOrDumpRefusesItAsThePlayerDoes) {
  const auto item = [](uint8_t id, uint8_t name) { return Concat({{id}, Chunk(1, {name}), {0}}); };
  const Bytes actors = Concat({{3}, item(0, 'Z'), item(1, 'A'), item(1, 'B')});
  const struct {
    const char* What;
    Bytes File;
    const char* Said;                        // a note of the dump, or the dump's error
    std::function<void(const Json&)> Holds;  // what the JSON holds; null where dump refuses
  } cases[] = {
      {"a list with an item 0 and a number given twice",
       Signed("LcfDataBase", Concat({{11, static_cast<uint8_t>(actors.size())}, actors})),
       "Actors: item 0 is left out: the items are numbered from 1",
       [](const Json& file) {
         ASSERT_EQ(file["Actors"].size(), 1u) << file["Actors"].dump();
         EXPECT_EQ(file["Actors"][0]["Id"], 1);
         EXPECT_EQ(file["Actors"][0]["Name"], "B");  // the last item of a number counts
       }},
      {"a map whose upper layer chunk holds no tiles",
       Signed("LcfMapUnit", Concat({Chunk(72, {}), {0}})),
       "UpperLayer: 0 bytes instead of 20 x 15 tiles read as the default layer",
       [](const Json& file) {
         const Json row(std::vector<int>(20, TLcfMap().UpperLayer.DefaultTile()));
         EXPECT_EQ(file["UpperLayer"], Json(std::vector<Json>(15, row)));
       }},
      {"a map 0 tiles high", Signed("LcfMapUnit", Concat({Chunk(3, {0}), {0}})),
       "the map does not load: 無効なマップが指定されました。 (20 x 0 tiles)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::string> notes, warnings;
    if (c.Holds == nullptr) {
      try {
        DumpDataFile(c.File, notes);
        ADD_FAILURE() << "the dump did not refuse the file";
      } catch (const EDataError& error) {
        EXPECT_EQ(std::string(error.what()), c.Said);
      }
      continue;
    }
    const Json dumped = DumpDataFile(c.File, notes);
    EXPECT_NE(std::find(notes.begin(), notes.end(), c.Said), notes.end())
        << ::testing::PrintToString(notes);
    c.Holds(dumped);
    std::vector<uint8_t> built;
    ASSERT_NO_THROW(built = BuildDataFile(dumped, warnings));
    notes.clear();
    EXPECT_EQ(BuildDataFile(DumpDataFile(built, notes), warnings), built);
    EXPECT_EQ(notes, std::vector<std::string>{});  // the built file is in the writers' form
  }
}

TEST(DataTool, ChunksNumberedOutside1To999AreNotedAndLeftOutOfTheFile) {
  Json hand = {
      {"Type", "save"},
      {"Map",
       {{"Unknown1000", {{"id", 1000}, {"hex", "05"}}}, {"Unknown7", {{"id", 7}, {"hex", "06"}}}}},
      {"Unknown-3", {{"id", -3}, {"hex", "01"}}}};
  std::vector<std::string> warnings;
  const Bytes built = BuildDataFile(hand, warnings);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("chunk 1000"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("chunk -3"), std::string::npos) << warnings[1];
  std::vector<std::string> notes;
  const Json save = DumpDataFile(built, notes);
  EXPECT_EQ(save["Map"]["Unknown7"], (Json{{"id", 7}, {"hex", "06"}}));
  EXPECT_FALSE(save["Map"].contains("Unknown1000"));
  EXPECT_FALSE(save.contains("Unknown-3"));
  EXPECT_TRUE(notes.empty()) << notes.front();

  // A file that holds such chunks dumps them, says that build leaves them out, and builds
  // without them (a save's chunk 0, which ends no record at the top of the file, too).
  const Bytes file = Concat({SampleSave(), IntChunk(2000, {0}), IntChunk(0, {1})});
  const Json dumped = DumpDataFile(file, notes);
  EXPECT_TRUE(dumped.contains("Unknown2000"));
  EXPECT_TRUE(dumped.contains("Unknown0"));
  ASSERT_FALSE(notes.empty());
  EXPECT_NE(notes.front().find("chunk 2000 is numbered outside"), std::string::npos)
      << notes.front();
  warnings.clear();
  EXPECT_EQ(BuildDataFile(dumped, warnings), SampleSave());
  EXPECT_EQ(warnings.size(), 2u);
}

// --- the program ---

struct TToolResult {
  // −1 when the command did not end by a normal exit, for instance when a signal stopped it.
  int ExitCode;
  std::string Stderr;
};

TToolResult RunTool(const std::string& args, const TempFolder& folder) {
  // The command runs inside the folder, so the arguments can use plain file names. The quotes keep
  // paths with spaces together, while args stays unquoted so that the shell splits it into words.
  // Both outputs go to files there.
  const std::string command =
      "cd '" + folder.Path() + "' && '" ZENVAL_DATA_TOOL "' " + args + " >.stdout 2>.stderr";
  // system() returns a wait status and not the exit code, so it is unpacked below.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read(".stderr")};
}

TEST(DataTool, TheProgramRoundTripsAWesternDataBaseAndTakesTheCodePageToDumpIn) {
  TempFolder folder;
  TLcfDataBase db;
  db.Vocabulary.Text(114) = "Caf\xE9";
  db.SaveToFile(folder.File("in.ldb"));
  ASSERT_EQ(RunTool("dump in.ldb --out db.json", folder).ExitCode, 0);
  EXPECT_NE(folder.Read("db.json").find("\"Text114\": \"Café\""), std::string::npos);
  ASSERT_EQ(RunTool("build db.json out.ldb", folder).ExitCode, 0);
  EXPECT_EQ(folder.ReadBytes("out.ldb"), folder.ReadBytes("in.ldb"));

  ASSERT_EQ(RunTool("dump in.ldb --encoding 1251 --out cyrillic.json", folder).ExitCode, 0);
  EXPECT_NE(folder.Read("cyrillic.json").find("\"Text114\": \"Cafй\""), std::string::npos);
}

TEST(DataTool, AHandWrittenJsonGameBuildsIntoFilesThePlayerRuns) {
  TempFolder game;
  game.Write("ZENVAL_RT.ini", "[ZENVAL_RT]\r\nFullPackageFlag=1\r\n");
  // Names a single field; the others get their defaults when the file is built.
  game.Write("db.json", R"({"Type": "database", "System": {"BoatName": "Boot"}})");
  game.Write("tree.json", R"({"Type": "maptree",
      "Maps": [{"Id": 0, "Name": "ゲーム"}, {"Id": 1, "Name": "Field", "Parent": 0}],
      "TreeOrder": [0, 1], "SelectedMap": 1,
      "StartPosition": {"PartyMap": 1, "PartyX": 3, "PartyY": 4}})");
  game.Write("map.json", R"({"Type": "map", "Width": 12, "Height": 9,
      "Events": [{"Id": 1, "X": 2, "Y": 2, "Pages": [{"Id": 1, "ScriptData": [
          {"Code": 0, "Indent": 0, "Text": "", "Params": []}]}]}]})");
  for (const char* build :
       {"db.json ZENVAL_RT.ldb", "tree.json ZENVAL_RT.lmt", "map.json Map0001.lmu"}) {
    const TToolResult result = RunTool(std::string("build ") + build, game);
    // Asserted, because the loaders and the player below need all three files.
    ASSERT_EQ(result.ExitCode, 0) << build << ": " << result.Stderr;
  }
  // What the JSON says is what the player's loaders read.
  TLcfDataBase db;
  db.LoadFromFile(game.File(kDataBaseFileName));
  EXPECT_EQ(db.System.BoatName, "Boot");
  TLcfMapTree tree;
  tree.LoadFromFile(game.File(kMapTreeFileName));
  // The JSON is UTF-8 and the file Shift_JIS: ゲーム has become these six bytes.
  EXPECT_EQ(tree.Get(0).Name, "\x83\x51\x81\x5B\x83\x80");
  EXPECT_EQ(tree.StartPosition.PartyY, 4);
  TLcfMap map;
  // Takes the chipsets of the database, which therefore has to be loaded first.
  map.LoadMap(game.File(MapFileName(1)), 1, db.ChipSets);
  EXPECT_EQ(map.Height, 9);
  EXPECT_EQ(map.Events.Get(1).X, 2);
  // The script ends the player by itself; without it the headless run would have no end given
  // here.
  game.Write("script.txt", "60 quit\n");
  const PlayerResult played = RunPlayer({"--headless", "--script", "script.txt"}, game.Path());
  EXPECT_EQ(played.ExitCode, 0) << played.Stderr;
}

// A map whose upper layer the player drops: it holds 19 × 15 tiles of a 20 × 15 map.
std::string MapWithAShortLayer() {
  TLcfMap map;
  map.UpperLayer.Resize(19, 15);
  TByteWriter writer;
  map.SaveUnit(writer);
  return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

TEST(DataTool, BadInputGetsOneMessageNamingFileAndPlace) {
  const Bytes map = SampleMap();
  const struct {
    const char* What;
    std::string Content;
    const char* Args;
    int ExitCode;
    const char* Message;
  } cases[] = {
      {"a truncated file", std::string(map.begin(), map.begin() + map.size() / 2), "dump in", 1,
       "in: "},
      {"a wrong signature", "\x0aLcfSaveDatX", "dump in", 1, "signature"},
      {"malformed JSON", R"({"Type": "map",)", "build in out", 1, "in: malformed JSON"},
      {"a value out of range", R"({"Type": "map", "ScrollType": 256})", "build in out", 1,
       "in: ScrollType: 256 is above 255"},
      {"an unknown field", R"({"Type": "map", "Wdth": 3})", "build in out", 1, "in: Wdth"},
      {"a misspelt part", R"({"Type": "maptree", "Map": []})", "build in out", 1, "in: Map:"},
      {"a map too large", R"({"Type": "map", "Width": 0})", "build in out", 1, "in: the map"},
      {"no command", "", "", 2, "usage"},
      {"a command without its file", "", "dump", 2, "usage"},
      {"an unknown command", "", "frobnicate", 2, "usage"},
      {"an unknown template", "", "new savegame", 2, "usage"},
      {"a misspelt save record", R"({"Type": "save", "Sytem": {}})", "build in out", 1,
       "in: Sytem: no such record"},
      {"a layer narrower than its map", R"({"Type": "map", "Width": 3, "Height": 1,
          "LowerLayer": [[0, 0]]})",
       "build in out", 1, "in: LowerLayer: 2 x 1 tiles, the map is 3 x 1"},
      {"a layer of ragged rows", R"({"Type": "map", "Width": 2, "Height": 2,
          "UpperLayer": [[10000, 10000], [10000]]})",
       "build in out", 1, "in: UpperLayer: rows of 2 and 1 tiles, the map is 2 x 2"},
      {"a layer as too few bytes", R"({"Type": "map", "Width": 1, "Height": 1,
          "LowerLayer": [0]})",
       "build in out", 1, "in: LowerLayer: 1 bytes (2 per tile), the map is 1 x 1"},
      {"a stored layer that does not fit, dumped", MapWithAShortLayer(), "dump in", 0,
       "in: UpperLayer: 570 bytes instead of 20 x 15 tiles read as the default layer"},
      {"an id given twice", R"({"Type": "map", "Events": [{"Id": 2}, {"Id": 2}]})", "build in out",
       1, "in: Events/1/Id: 2 is also the Id of Events/0"},
      {"an id below 1", R"({"Type": "database", "Actors": [{"Id": 0}]})", "build in out", 1,
       "in: Actors/0/Id: 0 is below 1"},
      {"a map tree map below the root", R"({"Type": "maptree", "Maps": [{"Id": -1}],
          "TreeOrder": [], "SelectedMap": 0, "StartPosition": {}})",
       "build in out", 1, "in: Maps/0/Id: -1 is below 0"},
      {"a number beyond a double", "{\"Type\": \"map\",\n \"Width\": 1e400}", "build in out", 1,
       "in: Width: 1e400 is beyond the range of numbers (line 2, column 11)"},
      {"a whole number beyond 64 bits", R"({"Type": "map", "Width": 99999999999999999999})",
       "build in out", 1, "in: Width: 1e+20 is above 2147483647"},
      {"an unknown code page", R"({"Type": "map", "Encoding": "klingon"})", "build in out", 1,
       "in: Encoding: expected the name of a code page: 932, 1252"},
      {"a text that the code page lacks",
       R"({"Type": "map", "Encoding": "1252", "Events": [{"Id": 1, "Name": "テスト"}]})",
       "build in out", 1, "in: Events/1/Name: the text has characters that code page 1252 lacks"},
      {"an unknown code page to dump in", "", "dump in --encoding klingon", 2, "usage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    folder.Write("in", c.Content);
    const TToolResult result = RunTool(c.Args, folder);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_NE(result.Stderr.find(c.Message), std::string::npos) << result.Stderr;
  }
}

}  // namespace
}  // namespace zenval
