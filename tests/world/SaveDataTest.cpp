// The save file: its layout, the full load and the header-only scan, the size cap, the atomic
// replace, the save folder and the save time.

#include "world/SaveData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraPng.h"
#include "support/CatalogBytes.h"
#include "support/FullSave.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/ScopedEnvironment.h"
#include "support/SplitChunks.h"
#include "support/TestGlyphSource.h"
#include "windows/SkinSample.h"

namespace zenval {
namespace {

namespace fs = std::filesystem;

constexpr double kFixedTime = 36526.5;  // 2000-01-01 12:00
// The double 36526.5 is 0x40E1D5D000000000, written here with its lowest byte first. The first
// SaveTime test compares these bytes with what WriteDoubleLE gives.
const Bytes kFixedTimeBytes = {0x00, 0x00, 0x00, 0x00, 0xD0, 0xD5, 0xE1, 0x40};

// Puts the signature in the form ReadString takes and appends the body untouched, so a test can
// build a file with a wrong signature or a deliberately broken chunk list.
Bytes Signed(const char* signature, const Bytes& body) {
  TByteWriter writer;
  WriteString(writer, signature);
  writer.WriteBytes(body);
  return writer.Take();
}

// A header record holding only its save time.
Bytes HeaderRecord(double saveTime) {
  TLcfgSaveHeader header;
  header.SaveTime = saveTime;
  return Saved(header);
}

// A set, because directory_iterator promises no order. The file size test uses it to see whether a
// temporary was left beside the save.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class SaveDataTest : public testing::Test {
 protected:
  // The full save's hero stands on map 2.
  void WriteHeroMap() {
    DataBase.ChipSets.ItemById(1);
    // The events that the full save keeps.
    TLcfMap map;
    map.Events.ItemById(2);
    map.Events.ItemById(4);
    map.SaveCount = 2;  // saved once more: the count the full save's hero remembers
    map.SaveToFile(Game.File(MapFileName(2)));
    // The panorama its override names.
    WriteGameFile(Game, "Panorama", "Sky.png", WritePng(Blank8(64, 32)));
  }

  std::string Slot(int slot) { return SaveData.FileName(slot); }
  void WriteSlot(int slot, const Bytes& bytes) {
    // Building the string from two iterators keeps the zero bytes, which a C string would end at.
    Game.Write(fs::path(Slot(slot)).filename(), std::string(bytes.begin(), bytes.end()));
  }
  Bytes SlotBytes(int slot) { return Game.ReadBytes(fs::path(Slot(slot)).filename()); }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfDataBase DataBase;
  TTestGlyphSource Glyphs;
  TLcfMapTree MapTree;
  TLcfgSaveData SaveData{DataBase, MapTree,           Resources,
                         Glyphs,   Game.Path() + "/", [] { return kFixedTime; }};
  TLcfgSystem& System = SaveData.System;
};

TEST_F(SaveDataTest, TheFileIsTheSignatureAndChunks100To114InOrder) {
  SaveData.Save(3);
  EXPECT_EQ(Slot(3), Game.Path() + "/Save03.lsd");
  const Bytes file = SlotBytes(3);
  TByteReader reader(file);
  ASSERT_EQ(ReadString(reader), "LcfSaveData");
  const std::vector<TChunkBytes> chunks = SplitChunks(reader);
  EXPECT_TRUE(reader.AtEnd());
  ASSERT_EQ(chunks.size(), 15u);
  for (size_t i = 0; i < chunks.size(); ++i) EXPECT_EQ(chunks[i].Id, 100 + int32_t(i));
  // The leader, the database's one actor, has no name and no face, level 1 and 1 HP.
  EXPECT_EQ(chunks[0].Payload,
            Concat({{0x01, 0x08}, kFixedTimeBytes, IntChunk(12, {1}), IntChunk(13, {1}), {0x00}}));
  EXPECT_EQ(chunks[1].Payload, Saved(System));
  EXPECT_EQ(Bytes(chunks[8].Payload.begin(), chunks[8].Payload.begin() + 2), (Bytes{1, 1}))
      << "one actor, numbered 1";
  EXPECT_EQ(chunks[9].Payload, Concat({IntChunk(1, {1}),
                                       IntChunk(2, {1, 0}),
                                       IntChunk(11, {0}),
                                       IntChunk(12, {}),
                                       IntChunk(13, {}),
                                       IntChunk(14, {}),
                                       {0}}));
  // Every other state is empty but the teleports' escape point (one item numbered 0), the
  // map's empty event list and two tile substitutions, which are always written, and the
  // database's one common event with its idle interpreter.
  const Bytes map = Concat({IntChunk(11, {0}),
                            IntChunk(21, IdentitySubstitution()),
                            IntChunk(22, IdentitySubstitution()),
                            {0}});
  for (size_t i = 2; i < chunks.size(); ++i) {
    if (chunks[i].Id == 108 || chunks[i].Id == 109) continue;
    const Bytes hero = Concat({IntOf(11, 0),
                               IntOf(12, 0),
                               IntOf(13, 0),
                               IntChunk(21, {2}),
                               IntChunk(22, {2}),
                               IntChunk(33, {1}),
                               IntChunk(35, {1}),
                               IntOf(37, 3),
                               IntChunk(41, Saved(TLcfMoveRoute())),
                               {0}});
    if (chunks[i].Id == 104) {
      EXPECT_EQ(chunks[i].Payload, hero) << "the hero's map, tile and speed are always written";
      continue;
    }
    if (chunks[i].Id >= 105 && chunks[i].Id <= 107) {
      const int32_t kind = chunks[i].Id - 104;
      const Bytes vehicle = Concat({IntOf(11, 0),
                                    IntOf(12, 0),
                                    IntOf(13, 0),
                                    IntChunk(21, {3}),
                                    IntChunk(22, {3}),
                                    IntChunk(33, {1}),
                                    IntChunk(35, {1}),
                                    IntOf(37, kind == 3 ? 5 : 4),
                                    IntChunk(41, Saved(TLcfMoveRoute())),
                                    IntOf(101, kind),
                                    {0}});
      EXPECT_EQ(chunks[i].Payload, vehicle) << "vehicle " << kind << " faces left at its speed";
      continue;
    }
    // The teleports' escape point and the interpreter's stack are lists, written when empty.
    const Bytes empty = chunks[i].Id == 110   ? Bytes{1, 0, 0}
                        : chunks[i].Id == 111 ? map
                        : chunks[i].Id == 113 ? Bytes{1, 1, 0, 0}
                        : chunks[i].Id == 114 ? ListOf({{1, RecordOf({IntChunk(1, {1, 1, 0, 0})})}})
                                              : Bytes{0};
    EXPECT_EQ(chunks[i].Payload, empty) << chunks[i].Id;
  }
  EXPECT_EQ(SaveData.Header.SaveTime, kFixedTime);
}

TEST_F(SaveDataTest, TheTableNumbersEveryStateOnceInAscendingOrder) {
  std::vector<int32_t> chunks;
  std::set<std::string> names;
  SaveData.ForEachRecord([&](int32_t chunk, const char* name, const auto&) {
    chunks.push_back(chunk);
    names.insert(name);
  });
  ASSERT_FALSE(chunks.empty());
  EXPECT_EQ(chunks.front(), kSaveHeaderChunk);
  EXPECT_TRUE(std::ranges::is_sorted(chunks) && std::ranges::adjacent_find(chunks) == chunks.end());
  EXPECT_EQ(names.size(), chunks.size()) << "every state has a name of its own";
}

// A file from elsewhere keeps the states the player does not build yet.
TEST_F(SaveDataTest, SaveLoadSaveGivesTheSameBytesAndKeepsForeignStates) {
  System.SetSwitch(3, true);
  System.SetVariable(2, -7);
  System.FaceName = "Hero";
  SaveData.Save(1);
  Bytes file = SlotBytes(1);
  const Bytes foreignPanorama = Concat({IntChunk(1, {5}), IntChunk(300, Bytes(200, 0xAB)), {0}});
  TByteReader reader(file);
  ReadString(reader);
  std::vector<TChunkBytes> chunks = SplitChunks(reader);
  chunks[112 - 100].Payload = foreignPanorama;
  Bytes body;
  for (const TChunkBytes& chunk : chunks) body = Concat({body, IntChunk(chunk.Id, chunk.Payload)});
  file = Signed("LcfSaveData", body);
  WriteSlot(1, file);

  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_TRUE(System.GetSwitch(3));
  EXPECT_EQ(System.GetVariable(2), -7);
  EXPECT_EQ(System.FaceName, "Hero");
  EXPECT_EQ(SaveData.SaveToBytes(), file);
  SaveData.Save(2);
  EXPECT_EQ(SlotBytes(2), file);
  EXPECT_FALSE(SaveData.Load(4)) << "no file";
  EXPECT_TRUE(System.GetSwitch(3)) << "nothing changes without a file";
}

TEST_F(SaveDataTest, ASaveInsideACalledScriptsWaitResumesAtTheSameLineWithTheSameBranches) {
  TLcfgBaseScripter& interpreter = SaveData.Interpreter;
  auto script = std::make_shared<TLcfEventScriptList>();
  script->Add({12010, 0, "", {0, 1, 0}});
  script->Add({11410, 1, "", {10}});
  script->Add({0, 0, "", {}});
  TLcfgScriptData& bottom = interpreter.Push(3, script, true);
  bottom.LineIndex = 1;
  bottom.SetBranch(0, kBranchTaken);
  interpreter.Push(0, script).LineIndex = 2;
  interpreter.WaitFrames = 44;
  SaveData.Save(1);
  const Bytes file = SlotBytes(1);
  interpreter.Reset();

  ASSERT_TRUE(SaveData.Load(1));
  ASSERT_EQ(interpreter.Depth(), 2u);
  EXPECT_EQ(interpreter.Stack.ItemAt(0)->EventId, 3);
  EXPECT_TRUE(interpreter.Stack.ItemAt(0)->ByActionKey);
  EXPECT_EQ(interpreter.Stack.ItemAt(0)->LineIndex, 1);
  EXPECT_EQ(interpreter.Stack.ItemAt(0)->Branch(0), kBranchTaken);
  EXPECT_EQ(*interpreter.Top()->Script, *script);
  EXPECT_EQ(interpreter.Top()->LineIndex, 2);
  EXPECT_EQ(interpreter.WaitFrames, 44);
  EXPECT_EQ(SaveData.SaveToBytes(), file);
  SaveData.ResetAll();
  EXPECT_FALSE(interpreter.IsRunning()) << "a new game starts with no script";
}

TEST_F(SaveDataTest, ACommonEventWaitingInItsScriptIsSavedAndStartsAnewOnceTheDatabaseChanged) {
  TLcfCommonEventItem& record = DataBase.CommonEvents.ItemById(1);
  record.Trigger = kCommonEventParallel;
  record.Script.Add({11410, 0, "", {10}});
  SaveData.ResetAll();
  TLcfgBaseScripter& scripter = SaveData.CommonEvents.Find(1)->Scripter;
  scripter.StartScript(0, std::make_shared<const TLcfEventScriptList>(record.Script));
  scripter.Top()->LineIndex = 1;
  scripter.WaitFrames = 33;
  SaveData.Save(1);
  const Bytes file = SlotBytes(1);
  SaveData.ResetAll();
  EXPECT_FALSE(SaveData.CommonEvents.Find(1)->Scripter.IsRunning());

  ASSERT_TRUE(SaveData.Load(1));
  const TLcfgBaseScripter& loaded = SaveData.CommonEvents.Find(1)->Scripter;
  ASSERT_TRUE(loaded.IsRunning());
  EXPECT_EQ(loaded.Top()->LineIndex, 1);
  EXPECT_EQ(loaded.WaitFrames, 33);
  EXPECT_EQ(SaveData.SaveToBytes(), file);

  // The database saved again since: its common events may be other scripts now.
  ++DataBase.System.SaveCount;
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_FALSE(SaveData.CommonEvents.Find(1)->Scripter.IsRunning());
  EXPECT_EQ(SaveData.CommonEvents.Count(), 1u);
}

// The states the player does not build yet come back as the file held them, and the header
// keeps its leader and faces, which the kept party and actors still match.
TEST_F(SaveDataTest, ASaveWithEveryStateLoadsAndSavesByteForByte) {
  WriteHeroMap();
  const Bytes file = FullSave();
  WriteSlot(1, file);
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_TRUE(System.GetSwitch(3));
  EXPECT_EQ(System.GetVariable(2), -5);
  EXPECT_EQ(SaveData.Header.LeaderName, kFullSaveLeader);
  EXPECT_EQ(SaveData.SaveToBytes(), file);
  ASSERT_EQ(kFixedTime, kFullSaveTime) << "the save below records the same time";
  SaveData.Save(2);
  EXPECT_EQ(SlotBytes(2), file);

  for (const TOddState& state : OddStates()) {
    const Bytes odd = FullSave(state.Chunk, state.Payload);
    WriteSlot(3, odd);
    ASSERT_TRUE(SaveData.Load(3)) << state.What;
    EXPECT_EQ(SaveData.SaveToBytes(), odd) << state.What;
  }
}

// The scan has to stop at the first chunk 100 and skip the others by their length. Damage behind
// the header therefore does no harm, and chunks before it, even one with the unknown number 7, are
// passed over.
TEST_F(SaveDataTest, TheHeaderScanReadsOnlyTheHeaderWhereverItIs) {
  const Bytes header = IntChunk(100, HeaderRecord(kFixedTime));
  // A switch count of 9. If the scan loaded this chunk, the comparison of System before and after
  // would show it.
  const Bytes system = IntChunk(101, Concat({IntChunk(31, {9}), {0}}));
  const Bytes brokenTail = {101, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2};  // length -1
  const Bytes beyondEnd = {102, 0x84, 0x00, 0};                        // length 512
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"header first, garbage after", Concat({header, brokenTail})},
      {"header first, a chunk longer than the file", Concat({header, beyondEnd})},
      {"odd order", Concat({IntChunk(105, {0}), system, IntChunk(7, {1, 2}), header})},
      {"a damaged second header", Concat({header, IntChunk(100, {0x01, 0x08})})},
  };
  System.SetSwitch(2, true);
  const Bytes before = Saved(System);
  for (const auto& c : cases) {
    WriteSlot(5, Signed("LcfSaveData", c.body));
    EXPECT_TRUE(SaveData.LoadHeader(5)) << c.what;
    EXPECT_EQ(SaveData.Header.SaveTime, kFixedTime) << c.what;
    EXPECT_EQ(Saved(System), before) << c.what;
    TLcfgSaveHeader scanned;
    // ScanSaveHeader works on bytes and LoadHeader on a slot's file; both must give the same
    // header.
    EXPECT_TRUE(ScanSaveHeader(Signed("LcfSaveData", c.body), scanned)) << c.what;
    EXPECT_EQ(Saved(scanned), Saved(SaveData.Header)) << c.what;
  }
}

TEST_F(SaveDataTest, AFileWithoutAReadableHeaderShowsAnEmptySlot) {
  // The last two cases break at different levels. In one, chunk 101 promises 5 bytes and the file
  // has 1. In the other, chunk 100 is whole, but the time inside it promises 8 bytes and has 5.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"wrong signature", Signed("LcfSaveDatb", IntChunk(100, HeaderRecord(kFixedTime)))},
      {"empty file", {}},
      {"no header", Signed("LcfSaveData", IntChunk(101, {0}))},
      {"cut short before the header", Signed("LcfSaveData", {101, 5, 0})},
      {"header cut short", Signed("LcfSaveData", IntChunk(100, {0x01, 0x08, 0, 0, 0, 0, 0xD0}))},
  };
  for (const auto& c : cases) {
    WriteSlot(6, c.file);
    // A value left over from another slot. Reading 0 afterwards proves that a failed scan clears
    // the header instead of keeping the old one.
    SaveData.Header.SaveTime = 1;
    EXPECT_FALSE(SaveData.LoadHeader(6)) << c.what;
    EXPECT_EQ(SaveData.Header.SaveTime, 0) << c.what;
  }
  fs::remove(Slot(6));
  EXPECT_FALSE(SaveData.LoadHeader(6));
}

// Load throws here, while LoadHeader answers a wrong signature with false. The state is already
// reset when the signature is checked, unlike a load from a missing file, which leaves it alone.
TEST_F(SaveDataTest, AWrongSignatureFailsTheLoadWithTheSystemsMessage) {
  WriteSlot(2, Signed("LcfMapTree", IntChunk(100, HeaderRecord(kFixedTime))));
  System.SetSwitch(1, true);
  try {
    SaveData.Load(2);
    FAIL() << "no error";
  } catch (const EReadError& error) {
    EXPECT_STREQ(error.what(), "無効なシグネチャです。");
  }
  EXPECT_EQ(System.SwitchCount(), 0) << "the load reset first";
}

// Of two chunks with one number the first counts, for the scan and the load alike.
TEST_F(SaveDataTest, TheFirstOfRepeatedChunksCounts) {
  // The two records differ in their switch count, 1 against 2, and the headers in their time, 2
  // against 3, so each check below tells which copy was taken.
  const Bytes first = Concat({IntChunk(31, {1}), IntChunk(32, {1}), {0}});
  const Bytes second = Concat({IntChunk(31, {2}), IntChunk(32, {1, 1}), {0}});
  WriteSlot(1,
            Signed("LcfSaveData", Concat({IntChunk(101, first), IntChunk(100, HeaderRecord(2)),
                                          IntChunk(101, second), IntChunk(100, HeaderRecord(3))})));
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_EQ(SaveData.Header.SaveTime, 2);
  EXPECT_EQ(System.SwitchCount(), 1);
  ASSERT_TRUE(SaveData.LoadHeader(1));
  EXPECT_EQ(SaveData.Header.SaveTime, 2);
}

// Nothing of a load that failed half-way stays: a count read without its block would otherwise
// promise entries that are not there.
TEST_F(SaveDataTest, ALoadThatFailsLeavesEverythingReset) {
  const Bytes system = Concat({IntChunk(31, {100}), IntChunk(32, {1}), {0}});
  const Bytes cases[] = {
      // the system record's own chunks overrun it
      Concat({IntChunk(100, HeaderRecord(kFixedTime)), IntChunk(101, {31, 1, 100, 32, 9, 1})}),
      // a record ends without its 0, before a good one (the states that the player keeps as
      // their bytes cannot fail: they are not read)
      Concat({IntChunk(100, HeaderRecord(kFixedTime)),
              IntChunk(101, Concat({IntChunk(31, {100}), IntChunk(32, {1})})), IntChunk(104, {0})}),
      // the file ends inside a chunk, after good ones
      Concat({IntChunk(100, HeaderRecord(kFixedTime)), IntChunk(101, system), {108, 20, 1}}),
  };
  for (const Bytes& body : cases) {
    WriteSlot(1, Signed("LcfSaveData", body));
    System.SetVariable(4, 4);
    EXPECT_THROW(SaveData.Load(1), EReadError);
    EXPECT_EQ(System.SwitchCount(), 0);
    EXPECT_EQ(System.VariableCount(), 0);
    EXPECT_FALSE(System.GetSwitch(1));
    EXPECT_EQ(SaveData.Header.SaveTime, 0);
    const TLcfgSaveData fresh(DataBase, MapTree, Resources, Glyphs, "", [] { return 0.0; });
    EXPECT_EQ(SaveData.SaveToBytes(), fresh.SaveToBytes());
  }
}

TEST_F(SaveDataTest, CountsAndBlocksThatDisagreeAnswerWithinTheBlock) {
  // Chunk 31 promises 10 switches but block 32 holds 3, so switch 3 is read from the block and
  // switch 10 is off. The variable count in chunk 33 is 4 * 128^4 = 1073741824 without any block;
  // it is cut to kMaxSwitchVariableId, and the variables read as 0.
  const Bytes system = Concat({IntChunk(31, {10}),
                               IntChunk(32, {1, 0, 1}),
                               IntChunk(33, {0x84, 0x80, 0x80, 0x80, 0x00}),
                               {0}});
  WriteSlot(1, Signed("LcfSaveData", IntChunk(101, system)));
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_TRUE(System.GetSwitch(3));
  EXPECT_FALSE(System.GetSwitch(10));
  EXPECT_EQ(System.VariableCount(), kMaxSwitchVariableId);
  EXPECT_EQ(System.GetVariable(kMaxSwitchVariableId), 0);
  // Saving such a state must give a file that loads again with the same count and switches.
  SaveData.Save(1);
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_EQ(System.SwitchCount(), 10);
  EXPECT_TRUE(System.GetSwitch(3));
}

TEST_F(SaveDataTest, AFileAboveTheCapIsRefusedBeforeItIsRead) {
  WriteSlot(7, Signed("LcfSaveData", IntChunk(100, HeaderRecord(kFixedTime))));
  fs::resize_file(Slot(7), kMaxSaveBytes);  // sparse: the header, then zeros
  // A file of exactly kMaxSaveBytes is still accepted; one byte more is not. LoadHeader then
  // returns false, while Load throws.
  EXPECT_TRUE(SaveData.LoadHeader(7));
  fs::resize_file(Slot(7), kMaxSaveBytes + 1);
  EXPECT_FALSE(SaveData.LoadHeader(7));
  try {
    SaveData.Load(7);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
  }
}

// Both ways a process meets its file size limit: killed by SIGXFSZ (the temporary stays behind
// until the next start removes it) or failing the write with EFBIG (Save throws).
TEST_F(SaveDataTest, ASaveCutShortByTheFileSizeLimitKeepsTheOldSave) {
  for (const bool signalIgnored : {false, true}) {
    SaveData.Save(1);
    const Bytes old = SlotBytes(1);
    System.SetSwitch(300, true);  // the new save is larger than the limit
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      const rlimit small{64, 64};
      setrlimit(RLIMIT_FSIZE, &small);
      signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
      try {
        SaveData.Save(1);
      } catch (const std::runtime_error&) {
        _exit(0);
      }
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (signalIgnored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Save throws";
      EXPECT_EQ(Names(Game.Path()), std::set<std::string>{"Save01.lsd"});
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
      EXPECT_EQ(Names(Game.Path()).size(), 2u) << "the temporary stays";
      const TLcfgSaveData restarted(DataBase, MapTree, Resources, Glyphs, Game.Path() + "/",
                                    [] { return 0.0; });
      EXPECT_EQ(Names(Game.Path()), std::set<std::string>{"Save01.lsd"});
    }
    EXPECT_EQ(SlotBytes(1), old);
    System.Reset();
  }
}

// A start removes what a crashed save left, in any case of the save's name, and nothing else
// of that form.
TEST_F(SaveDataTest, AStartRemovesOnlyTheTemporariesOfSaveFiles) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string suffix = ".tmp" + std::to_string(ended) + "-1";
  const std::set<std::string> kept = {"readme" + suffix, "Save16.lsd" + suffix,
                                      "Save00.lsd" + suffix, "Save1.lsd" + suffix,
                                      "notes.lsd" + suffix};
  for (const std::string& name : kept) Game.Write(name, "x");
  for (const char* name : {"Save01.lsd", "SAVE15.LSD", "save07.Lsd"})
    Game.Write(name + suffix, "x");

  const TLcfgSaveData started(DataBase, MapTree, Resources, Glyphs, Game.Path() + "/",
                              [] { return 0.0; });

  EXPECT_EQ(Names(Game.Path()), kept);
}

// A game copied from Windows may hold its saves under any case of their names: they load, and
// saving replaces the file found instead of writing a second one beside it.
TEST_F(SaveDataTest, SavesAreFoundAndReplacedWhateverTheCaseOfTheirNames) {
  const Bytes older = Signed(kSaveSignature, IntChunk(100, HeaderRecord(1.0)));
  Game.Write("SAVE01.LSD", std::string(older.begin(), older.end()));
  Game.Write("save02.lsd", std::string(older.begin(), older.end()));
  TLcfgSaveData copied(DataBase, MapTree, Resources, Glyphs, Game.Path() + "/",
                       [] { return kFixedTime; });
  for (const int slot : {1, 2}) {
    EXPECT_TRUE(copied.LoadHeader(slot)) << slot;
    EXPECT_EQ(copied.Header.SaveTime, 1.0) << slot;
  }
  EXPECT_FALSE(copied.LoadHeader(3));
  copied.Save(1);
  copied.Save(3);
  EXPECT_EQ(Names(Game.Path()), (std::set<std::string>{"SAVE01.LSD", "save02.lsd", "Save03.lsd"}));
  EXPECT_TRUE(copied.LoadHeader(1));
  EXPECT_EQ(copied.Header.SaveTime, kFixedTime);
}

TEST_F(SaveDataTest, ASaveFolderInTheDocumentsFolderIsCreated) {
  const ScopedEnvironment documents{{"XDG_DOCUMENTS_DIR", Game.File("Documents").c_str()}};
  TLcfgSaveData elsewhere(DataBase, MapTree, Resources, Glyphs, DocumentsFolder() + "Quest/",
                          [] { return kFixedTime; });
  EXPECT_EQ(elsewhere.FileName(3), Game.File("Documents/Quest/Save03.lsd"));
  EXPECT_TRUE(fs::is_directory(Game.File("Documents/Quest")));
  elsewhere.Save(3);
  EXPECT_TRUE(fs::is_regular_file(Game.File("Documents/Quest/Save03.lsd")));
}

TEST_F(SaveDataTest, ANewGameNeedsThePartysStartPositionAndLoadsItsMapAroundIt) {
  DataBase.ChipSets.ItemById(1);
  TLcfMap map;
  map.Width = 40;
  map.Height = 30;
  map.SaveToFile(Game.File("MAP0001.LMU"));
  System.SetSwitch(1, true);
  try {
    SaveData.NewGame();
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "パーティーの初期位置が設定されていません。");
  }
  EXPECT_FALSE(System.GetSwitch(1));

  // The view is placed 9 tiles left of the party and 7 above it.
  MapTree.StartPosition.PartyMap = 1;
  MapTree.StartPosition.PartyX = 10;
  MapTree.StartPosition.PartyY = 8;
  SaveData.NewGame();
  EXPECT_EQ(SaveData.Map.MapId(), 1);
  EXPECT_EQ(SaveData.Map.Width(), 40);
  EXPECT_EQ(SaveData.Map.DisplayX, 256);
  EXPECT_EQ(SaveData.Map.DisplayY, 256);
}

// The day is counted from midnight of 1899-12-30: 1900-03-01 is 1 + 31 + 28 + 1 = 61, and 18:00
// adds 0.75. The comparison is exact, so one second must round to the same double as 36526 + 1 /
// 86400.0.
TEST(SaveTime, IsDaysSince18991230WithTheTimeOfDayAsTheFraction) {
  const struct {
    int year, month, day, hour, minute, second;
    double days;
  } cases[] = {
      {2000, 1, 1, 12, 0, 0, 36526.5}, {1899, 12, 30, 0, 0, 0, 0},
      {1900, 3, 1, 0, 0, 0, 61},       {2024, 2, 29, 18, 0, 0, 45351.75},
      {1899, 12, 29, 0, 0, 0, -1},     {2000, 1, 1, 0, 0, 1, 36526 + 1 / 86400.0},
  };
  for (const auto& c : cases) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 1899 becomes -1 and December 11.
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    EXPECT_EQ(SaveTimeOf(local), c.days) << c.year << "-" << c.month << "-" << c.day;
  }
  TByteWriter writer;
  writer.WriteDoubleLE(36526.5);
  EXPECT_EQ(writer.Bytes(), kFixedTimeBytes);
}

// Comparing with zero alone would let infinity through, so the time must also be finite. NaN fails
// as well, and the tiny 1e-9 still counts as a game.
TEST(SaveTime, OnlyATimeAboveZeroHoldsAGame) {
  const struct {
    double time;
    bool holds;
  } cases[] = {{36526.5, true},
               {1e-9, true},
               {0, false},
               {-1, false},
               {std::numeric_limits<double>::quiet_NaN(), false},
               {std::numeric_limits<double>::infinity(), false}};
  for (const auto& c : cases) {
    TLcfgSaveHeader header;
    header.SaveTime = c.time;
    EXPECT_EQ(header.HoldsGame(), c.holds) << c.time;
  }
}

}  // namespace
}  // namespace zenval

namespace zenval {
namespace {

// Two starting members with their own levels, curves and equipment: a new game dumps them as
// the database makes them, the header of their save shows the leader and both faces, and the
// actors and the party load back to the same bytes.
TEST_F(SaveDataTest, ANewGameStartsTheDatabasesPartyWhoseSaveComesBackByteForByte) {
  TLcfPlayerItem& knight = DataBase.Actors.ItemById(1);
  knight.Name = "\x83\x41\x83\x8b";  // アル
  knight.InitialLevel = 3;
  knight.FaceName = "Faces";
  knight.FaceIndex = 1;
  TLcfPlayerItem& mage = DataBase.Actors.ItemById(2);
  mage.Name = "Mira";
  mage.FaceName = "Faces";
  mage.FaceIndex = 6;
  for (int32_t level = 1; level <= kMaxLevel; ++level) {
    knight.Curves[static_cast<size_t>(level - 1)] = static_cast<uint16_t>(40 + 10 * level);
    mage.Curves[static_cast<size_t>(level - 1)] = static_cast<uint16_t>(30 + 5 * level);
    mage.Curves[static_cast<size_t>(kMaxLevel + level - 1)] = static_cast<uint16_t>(9 + level);
  }
  TLcfItemItem& sword = DataBase.Items.ItemById(1);
  sword.ItemType = kItemWeapon;
  sword.AttackBonus = 5;
  TLcfItemItem& robe = DataBase.Items.ItemById(2);
  robe.ItemType = kItemArmour;
  knight.InitialEquipment = {1, 0, 2, 0, 0};
  mage.InitialEquipment = {0, 0, 2, 0, 0};
  DataBase.System.PartySize = 2;
  DataBase.System.PartyMembers = {1, 0, 2, 0};
  MapTree.StartPosition.PartyMap = 1;
  DataBase.ChipSets.ItemById(1);
  TLcfMap map;
  map.SaveToFile(Game.File("Map0001.lmu"));

  SaveData.NewGame();
  TJsonObject dump;
  SaveData.DumpState(dump);
  const std::string text = dump.Lines();
  EXPECT_NE(
      text.find(
          "\"party\": [{\"id\": 1, \"name\": \"アル\", \"level\": 3, \"exp\": 1500, \"hp\": 70, "
          "\"maxhp\": 70, \"sp\": 0, \"maxsp\": 0, \"states\": [], \"equipment\": [1, 0, 2, "
          "0, 0]}, {\"id\": 2, \"name\": \"Mira\", \"level\": 1, \"exp\": 0, \"hp\": 35, "
          "\"maxhp\": 35, \"sp\": 10, \"maxsp\": 10, \"states\": [], \"equipment\": [0, 0, 2, "
          "0, 0]}]"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\"gold\": 0,\n  \"items\": {},"), std::string::npos) << text;

  SaveData.Party.AddItem(2, 3);
  SaveData.Party.GainGold(250);
  SaveData.Actors.Get(2).Damage(5, false);
  SaveData.Save(1);
  ASSERT_TRUE(SaveData.LoadHeader(1));
  EXPECT_EQ(SaveData.Header.LeaderName, knight.Name);
  EXPECT_EQ(SaveData.Header.LeaderLevel, 3);
  EXPECT_EQ(SaveData.Header.LeaderHp, 70);
  EXPECT_EQ(SaveData.Header.FaceName(0), "Faces");
  EXPECT_EQ(SaveData.Header.FaceIndex(1), 6);
  EXPECT_EQ(SaveData.Header.FaceName(2), "");

  const Bytes file = SlotBytes(1);
  SaveData.ResetAll();
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_EQ(SaveData.Actors.Get(2).Hp, 30);
  EXPECT_EQ(SaveData.Party.ItemCount(2), 3);
  EXPECT_EQ(SaveData.Party.Gold, 250);
  EXPECT_EQ(SaveData.SaveToBytes(), file);
  TByteReader reader(file);
  ReadString(reader);
  const std::vector<TChunkBytes> chunks = SplitChunks(reader);
  // The mage's record: chunks 1 and 2 hold the database's mark, 61 the initial equipment,
  // 80 seven empty commands; no class is stored.
  TByteReader list(chunks[8].Payload);
  ASSERT_EQ(ReadInt(list), 2);
  ASSERT_EQ(ReadInt(list), 1);
  SplitChunks(list);
  ASSERT_EQ(ReadInt(list), 2);
  const std::map<int32_t, Bytes> payloads = {
      {1, {1}},   {2, {1}},
      {31, {1}},  {61, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
      {71, {30}}, {80, Bytes(28, 0xff)},
  };
  std::vector<int32_t> ids;
  for (const TChunkBytes& chunk : SplitChunks(list)) {
    ids.push_back(chunk.Id);
    if (const auto known = payloads.find(chunk.Id); known != payloads.end()) {
      EXPECT_EQ(chunk.Payload, known->second) << chunk.Id;
    }
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 31, 32, 33, 34, 51, 52, 61, 71, 72, 80, 82}));
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(chunks[9].Payload, Concat({IntChunk(1, {2}),
                                       IntChunk(2, {1, 0, 2, 0}),
                                       IntChunk(11, {1}),
                                       IntChunk(12, {2, 0}),
                                       IntChunk(13, {3}),
                                       IntChunk(14, {0}),
                                       IntChunk(21, {0x81, 0x7a}),
                                       {0}}));
}

}  // namespace
}  // namespace zenval

namespace zenval {
namespace {

TEST_F(SaveDataTest, TheMenuMayTeleportOrEscapeByTheSystemsPermissionAndTheTeleportList) {
  const IPartyHooks& hooks = SaveData.PartyHooks;
  EXPECT_FALSE(hooks.CanTeleport()) << "no place but the escape point";
  EXPECT_FALSE(hooks.CanEscape()) << "no escape point set";
  SaveData.Teleports.SetPoint(3, 1, 1, false, 0);
  SaveData.Teleports.EscapePoint().MapId = 2;
  EXPECT_TRUE(hooks.CanTeleport());
  EXPECT_TRUE(hooks.CanEscape());
  System.TeleportAllowed = false;
  System.EscapeAllowed = false;
  EXPECT_FALSE(hooks.CanTeleport());
  EXPECT_FALSE(hooks.CanEscape());
  System.Scene = kSceneBattle;
  EXPECT_EQ(hooks.Scene(), kSceneBattle);
}

TEST_F(SaveDataTest, LevelUpLinesGoWhereTheProgramSendsThemAndNowhereBefore) {
  IPartyHooks& hooks = SaveData.PartyHooks;
  hooks.AddMessageLine("before");
  std::vector<std::string> lines;
  SaveData.PartyHooks.MessageLine = [&lines](const std::string& line) { lines.push_back(line); };
  hooks.AddMessageLine("Aren grew");
  EXPECT_EQ(lines, std::vector<std::string>{"Aren grew"});
}

}  // namespace
}  // namespace zenval

namespace zenval {
namespace {

TEST_F(SaveDataTest, ANewGamePlacesEachVehicleAtItsStartInTheDatabasesGraphic) {
  MapTree.StartPosition.PartyMap = 1;
  MapTree.StartPosition.ShipMap = 1;
  MapTree.StartPosition.ShipX = 5;
  MapTree.StartPosition.ShipY = 6;
  MapTree.StartPosition.AirshipMap = 3;
  MapTree.StartPosition.AirshipX = 1;
  DataBase.System.ShipName = "Vessels";
  DataBase.System.ShipIndex = 2;
  DataBase.ChipSets.ItemById(1);
  TLcfMap map;
  map.SaveToFile(Game.File("Map0001.lmu"));
  SaveData.Vehicle2.SetGraphicOverride("Galleon", 1);

  SaveData.NewGame();
  EXPECT_EQ(SaveData.Vehicle1.MapId, 0) << "a boat without a start is on no map";
  EXPECT_EQ(SaveData.Vehicle2.MapId, 1);
  EXPECT_EQ(SaveData.Vehicle2.X, 5);
  EXPECT_EQ(SaveData.Vehicle2.Y, 6);
  EXPECT_EQ(SaveData.Vehicle2.GraphicName, "Vessels");
  EXPECT_EQ(SaveData.Vehicle2.GraphicIndex, 2);
  EXPECT_EQ(SaveData.Vehicle3.MapId, 3);
  EXPECT_EQ(SaveData.Vehicle3.X, 1);
  EXPECT_EQ(SaveData.Vehicle(4), nullptr);
  EXPECT_EQ(SaveData.Vehicle(kVehicleShip), &SaveData.Vehicle2);
}

// What a vehicle shows is its override or the database's graphic, whatever the file says; a
// kind that no vehicle has stays as the file gave it.
TEST_F(SaveDataTest, ALoadedVehicleWearsItsOverrideOrTheDatabasesGraphic) {
  DataBase.System.BoatName = "Raft";
  const Bytes boat = RecordOf({IntOf(11, 1), TextOf(73, "Stolen"), IntOf(74, 4), IntOf(101, 1)});
  const Bytes ship = RecordOf({TextOf(73, "Stolen"), IntOf(101, 2), TextOf(111, "Galleon")});
  const Bytes odd = RecordOf({TextOf(73, "Stolen"), IntOf(74, 4), IntOf(101, 9)});
  WriteSlot(1, Signed("LcfSaveData",
                      Concat({IntChunk(105, boat), IntChunk(106, ship), IntChunk(107, odd)})));
  ASSERT_TRUE(SaveData.Load(1));
  EXPECT_EQ(SaveData.Vehicle1.GraphicName, "Raft");
  EXPECT_EQ(SaveData.Vehicle1.GraphicIndex, 0);
  EXPECT_EQ(SaveData.Vehicle2.GraphicName, "Galleon");
  EXPECT_EQ(SaveData.Vehicle3.VehicleKind, 9);
  EXPECT_EQ(SaveData.Vehicle3.GraphicName, "");
  EXPECT_EQ(SaveData.Vehicle3.GraphicIndex, 0);
}

}  // namespace
}  // namespace zenval
