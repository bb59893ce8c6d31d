#include "world/SaveData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/ByteReader.h"
#include "common/ErrorPlace.h"
#include "common/FileIo.h"
#include "data/DataBaseObj.h"

namespace zenval {
namespace {

using H = TLcfgSaveHeader;

// Fields() returns a span over this table, so it needs static storage, which a constexpr array at
// namespace scope has.
constexpr TCatalogVarData kHeaderFields[] = {
    RealField<&H::SaveTime>(1, "SaveTime", 0.0),
    StringField<&H::LeaderName>(11, "LeaderName").OmittedWhenEmpty(),
    IntField<&H::LeaderLevel>(12, "LeaderLevel", 0),
    IntField<&H::LeaderHp>(13, "LeaderHp", 0),
    StringField<&H::FaceName1>(21, "FaceName1").OmittedWhenEmpty(),
    IntField<&H::FaceIndex1>(22, "FaceIndex1", 0),
    StringField<&H::FaceName2>(23, "FaceName2").OmittedWhenEmpty(),
    IntField<&H::FaceIndex2>(24, "FaceIndex2", 0),
    StringField<&H::FaceName3>(25, "FaceName3").OmittedWhenEmpty(),
    IntField<&H::FaceIndex3>(26, "FaceIndex3", 0),
    StringField<&H::FaceName4>(27, "FaceName4").OmittedWhenEmpty(),
    IntField<&H::FaceIndex4>(28, "FaceIndex4", 0),
};

// "SaveNN.lsd" for a slot 1 … kSaveSlotCount, in any case of its letters: the only names whose
// temporaries a start may remove.
bool IsSaveFileName(std::string_view name) {
  const auto sameLetters = [](std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
      return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
  };
  if (name.size() != 10 || !sameLetters(name.substr(0, 4), "save") ||
      !sameLetters(name.substr(6), ".lsd"))
    return false;
  const char tens = name[4], ones = name[5];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
  const int slot = (tens - '0') * 10 + (ones - '0');
  return slot >= 1 && slot <= kSaveSlotCount;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // January and February count to the year before, which puts the leap day at the end of the
  // counted year.
  year -= month <= 2;
  // Integer division rounds toward zero, so negative years are shifted to round down: year -1
  // gives (-1 - 399) / 400 = -1, and yearOfEra is then 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Months count from March here: March 1 gives 0, and January 1 gives (153 * 10 + 2) / 5 = 306,
  // the days from March through December.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 itself, era 4 gives 584388 and dayOfEra is 135080, so the result is 0.
  return era * 146097 + dayOfEra - 719468;
}

// Pieces of a save file, fetched as the header scan needs them.
class TSaveBytes {
 public:
  virtual ~TSaveBytes() = default;
  virtual uint64_t Size() const = 0;
  // The n bytes at offset, which lie within Size(); valid until the next Read.
  virtual std::span<const uint8_t> Read(uint64_t offset, size_t n) = 0;
};

// Its spans point straight into the caller's bytes, which must outlive this object.
class TMemorySaveBytes final : public TSaveBytes {
 public:
  explicit TMemorySaveBytes(std::span<const uint8_t> bytes) : Bytes_(bytes) {}
  uint64_t Size() const override { return Bytes_.size(); }
  std::span<const uint8_t> Read(uint64_t offset, size_t n) override {
    // subspan checks no bounds; the caller has to keep to the range that TSaveBytes::Read asks
    // for.
    return Bytes_.subspan(offset, n);
  }

 private:
  std::span<const uint8_t> Bytes_;
};

// A file read through one window, so that walking past a large chunk costs no read.
class TFileSaveBytes final : public TSaveBytes {
 public:
  // Throws std::runtime_error when the file cannot be opened or is larger than kMaxSaveBytes.
  explicit TFileSaveBytes(const std::string& path) : Fd_(OpenRegularFile(path)) {
    struct stat info {};
    const bool measured = fstat(Fd_, &info) == 0;
    if (!measured || static_cast<uint64_t>(info.st_size) > kMaxSaveBytes) {
      close(Fd_);  // no destructor runs for a constructor that throws
      throw std::runtime_error(measured ? "\"" + path + "\" is larger than " +
                                              std::to_string(kMaxSaveBytes) + " bytes"
                                        : "Cannot open \"" + path + "\"");
    }
    Size_ = static_cast<uint64_t>(info.st_size);
  }
  ~TFileSaveBytes() override {
    if (Fd_ >= 0) close(Fd_);
  }
  TFileSaveBytes(const TFileSaveBytes&) = delete;
  TFileSaveBytes& operator=(const TFileSaveBytes&) = delete;

  uint64_t Size() const override { return Size_; }
  std::span<const uint8_t> Read(uint64_t offset, size_t n) override {
    // A request that sticks out of the window on either side refills it from offset. With a window
    // of bytes 0 … 4095, ten bytes at 4090 reach to 4100 and move the window to 4090.
    if (offset < WindowStart_ || offset + n > WindowStart_ + Window_.size()) Fill(offset, n);
    return std::span<const uint8_t>(Window_).subspan(offset - WindowStart_, n);
  }

 private:
  static constexpr size_t kWindowBytes = 4096;

  void Fill(uint64_t offset, size_t n) {
    // The window is kWindowBytes long, longer if n is, and cut at the end of the file: in a file
    // of 5000 bytes a fill at 4090 takes 910. The resize may move the buffer, which is why earlier
    // spans end with the next Read.
    Window_.resize(
        static_cast<size_t>(std::min<uint64_t>(std::max(n, kWindowBytes), Size_ - offset)));
    WindowStart_ = offset;
    size_t done = 0;
    // pread may deliver less than asked, so it is repeated until the window is full; a call
    // interrupted by a signal is simply made again.
    while (done < Window_.size()) {
      const ssize_t got = pread(Fd_, Window_.data() + done, Window_.size() - done,
                                static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      // 0 means the file ended early, as when it shrank after Size_ was taken; without this the
      // loop would never finish.
      if (got <= 0) throw EReadError();
      done += static_cast<size_t>(got);
    }
  }

  int Fd_;
  uint64_t Size_ = 0;
  uint64_t WindowStart_ = 0;
  std::vector<uint8_t> Window_;
};

// A chunk's number and length take at most five bytes each; a signature "LcfSaveData" with its
// count at most sixteen.
constexpr size_t kMaxChunkHeadBytes = 10;
constexpr size_t kMaxSignatureBytes = 16;

// Walks the chunks by their heads alone until the header's; errors pass on.
bool ScanHeader(TSaveBytes& file, TLcfgSaveHeader& header) {
  TByteReader signature(file.Read(0, std::min<uint64_t>(file.Size(), kMaxSignatureBytes)));
  if (ReadString(signature) != kSaveSignature) return false;
  uint64_t at = signature.Position();
  while (at < file.Size()) {
    TByteReader head(file.Read(at, std::min<uint64_t>(file.Size() - at, kMaxChunkHeadBytes)));
    const int32_t id = ReadInt(head);
    const int32_t length = ReadInt(head);
    // The two numbers vary in length, so at moves by what they took, not by the bytes fetched for
    // them.
    at += head.Position();
    // The length is compared with what is left instead of being added to at, so nothing can
    // overflow. It also keeps the payload Read below within the file.
    if (length < 0 || static_cast<uint64_t>(length) > file.Size() - at) return false;
    if (id == kSaveHeaderChunk) {
      // No further Read happens until the header is loaded, so the payload's span stays valid.
      TByteReader payload(file.Read(at, static_cast<size_t>(length)));
      header.LoadFromStream(payload);
      return true;
    }
    // Only the offset moves, so the payload of a skipped chunk is not asked for.
    at += static_cast<uint64_t>(length);
  }
  return false;
}

bool ScanHeaderSwallowingErrors(TSaveBytes& file, TLcfgSaveHeader& header) {
  header.Clear();
  try {
    if (ScanHeader(file, header)) return true;
  } catch (const std::exception&) {
  }
  // Both a false result and an exception end here; a record that failed half-way may already have
  // set some fields.
  header.Clear();
  return false;
}

}  // namespace

double SaveTimeOf(const std::tm& local) {
  // tm_year counts from 1900 and tm_mon from 0. 1900-01-01 06:00 gives 2 whole days and 21600 /
  // 86400, together 2.25.
  const int64_t days =
      DaysFromCivil(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday) -
      DaysFromCivil(1899, 12, 30);
  const int64_t seconds = int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<double>(days) + static_cast<double>(seconds) / 86400.0;
}

double LocalSaveTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SaveTimeOf(local);
}

bool ScanSaveHeader(std::span<const uint8_t> file, TLcfgSaveHeader& header) {
  TMemorySaveBytes bytes(file);
  return ScanHeaderSwallowingErrors(bytes, header);
}

std::span<const TCatalogVarData> TLcfgSaveHeader::Fields() const {
  return kHeaderFields;
}

bool TLcfgSaveHeader::HoldsGame() const {
  // The finite check is there for infinity, which is above 0; NaN already fails the comparison.
  return std::isfinite(SaveTime) && SaveTime > 0;
}

const std::string& TLcfgSaveHeader::FaceName(int index) const {
  // The result is a reference, so the empty name must outlive the call. Index counts from 0 and
  // the members from 1.
  static const std::string kNone;
  switch (index) {
    case 0:
      return FaceName1;
    case 1:
      return FaceName2;
    case 2:
      return FaceName3;
    case 3:
      return FaceName4;
    default:
      return kNone;
  }
}

int32_t TLcfgSaveHeader::FaceIndex(int index) const {
  switch (index) {
    case 0:
      return FaceIndex1;
    case 1:
      return FaceIndex2;
    case 2:
      return FaceIndex3;
    case 3:
      return FaceIndex4;
    default:
      return 0;
  }
}

TLcfgSaveData::TLcfgSaveData(const TLcfDataBase& database, const TLcfMapTree& mapTree,
                             TResourceLookup& resources, IGlyphSource& glyphs,
                             std::string saveFolder, std::function<double()> now)
    : DataBase_(database),
      MapTree_(mapTree),
      System(database.System, resources, glyphs),
      Actors(database, PartyHooks, Party),
      Party(database, Actors, PartyHooks),
      Map(database, mapTree, resources),
      SaveFolder_(std::move(saveFolder)),
      Now_(std::move(now)) {
  if (!SaveFolder_.empty()) RemoveStaleTemporaries(SaveFolder_, IsSaveFileName);
  Map.Events.Bind(Characters, Characters);
  Characters.SetParty(Party);
  Characters.SetCommonEvents(CommonEvents);
  CommonEvents.Reset();
}

// A state with more to do than clearing its fields (reloading pictures, pinning sounds) does
// it in its Reset.
void TLcfgSaveData::ResetAll() {
  ForEachRecord([](int32_t, const char*, auto& record) {
    if constexpr (requires { record.Reset(); })
      record.Reset();
    else
      record.Clear();
  });
}

TLcfgShip* TLcfgSaveData::Vehicle(int32_t kind) {
  switch (kind) {
    case kVehicleBoat:
      return &Vehicle1;
    case kVehicleShip:
      return &Vehicle2;
    case kVehicleAirship:
      return &Vehicle3;
    default:
      return nullptr;
  }
}

void TLcfgSaveData::DumpState(TJsonObject& dump) const {
  ForEachRecord([&dump](int32_t, const char*, const auto& record) {
    if constexpr (requires { record.DumpState(dump); }) record.DumpState(dump);
  });
}

// Games come from Windows: "SAVE01.LSD" is slot 1 as well, and saving replaces it.
std::string TLcfgSaveData::FileName(int slot) {
  std::filesystem::create_directories(SaveFolder_);
  char name[16];
  std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
  const std::string found = SaveFiles_.FindFile(SaveFolder_, name);
  return found.empty() ? SaveFolder_ + name : found;
}

bool TLcfgSaveData::Load(int slot) {
  const std::string path = FileName(slot);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  InErrorFile(path, [&] { LoadFromBytes(ReadFileBytes(path, kMaxSaveBytes)); });
  return true;
}

bool TLcfgSaveData::LoadHeader(int slot) {
  Header.Clear();
  try {
    const std::string path = FileName(slot);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return false;
    TFileSaveBytes file(path);
    return ScanHeaderSwallowingErrors(file, Header);
  } catch (const std::exception&) {
    return false;
  }
}

void TLcfgSaveData::Save(int slot) {
  // This must precede SaveToBytes, which writes the header as it stands. The bytes are complete
  // before the write starts, so an error in building them leaves the old file alone.
  RefillHeader();
  WriteFileAtomically(FileName(slot), SaveToBytes());
}

void TLcfgSaveData::RefillHeader() {
  Header.Clear();
  Header.SaveTime = Now_();
  std::string* names[] = {&Header.FaceName1, &Header.FaceName2, &Header.FaceName3,
                          &Header.FaceName4};
  int32_t* indices[] = {&Header.FaceIndex1, &Header.FaceIndex2, &Header.FaceIndex3,
                        &Header.FaceIndex4};
  for (int32_t i = 0; i < kMaxPartyMembers; ++i) {
    const TLcfgPlayerItem* member = Party.Member(i);
    if (!member) continue;
    if (i == 0) {
      Header.LeaderName = member->GetName();
      Header.LeaderLevel = member->Level;
      Header.LeaderHp = member->Hp;
    }
    *names[i] = member->GetFace();
    *indices[i] = member->GetFaceIndex();
  }
}

void TLcfgSaveData::NewGame() {
  ResetAll();
  const TLcfMapStartPosition& start = MapTree_.StartPosition;
  if (start.StartMap(0) == 0) throw std::runtime_error(kNoStartPositionMessage);
  Hero.Speed = Hero.WalkSpeed;
  Hero.Place(start.StartMap(0), start.StartX(0), start.StartY(0));
  Hero.SavedDatabaseCounter = DataBase_.System.SaveCount;
}

std::vector<uint8_t> TLcfgSaveData::SaveToBytes() const {
  TByteWriter writer;
  WriteString(writer, kSaveSignature);
  ForEachRecord([&writer](int32_t id, const char*, const auto& record) {
    TByteWriter payload;
    record.SaveToStream(payload);
    WriteChunk(writer, id, payload.Bytes());
  });
  return writer.Take();
}

void TLcfgSaveData::LoadFromBytes(std::span<const uint8_t> file) {
  ResetAll();
  try {
    LoadRecords(file);
  } catch (...) {
    // What was read before the error may not fit together; nothing of it stays.
    ResetAll();
    throw;
  }
}

// Every chunk's frame is checked before any record is read, and the records are read in
// their own order, whatever order the file has them in.
void TLcfgSaveData::LoadRecords(std::span<const uint8_t> file) {
  TByteReader reader(file);
  if (ReadString(reader) != kSaveSignature) throw EReadError(kInvalidSignatureMessage);
  // The first payload of each chunk number the table knows; others are skipped unkept.
  struct TPayload {
    int32_t Id;
    const char* Name;
    std::optional<std::span<const uint8_t>> Bytes;
  };
  std::vector<TPayload> payloads;
  ForEachRecord([&payloads](int32_t id, const char* name, const auto&) {
    payloads.push_back({id, name, std::nullopt});
  });
  while (!reader.AtEnd()) {
    const int32_t id = ReadInt(reader);
    const auto known = std::ranges::find(payloads, id, &TPayload::Id);
    const char* name = known != payloads.end() ? known->Name : nullptr;
    const std::span<const uint8_t> payload =
        InErrorChunk([name, id] { return name ? std::string(name) : ChunkName(id); },
                     [&] { return reader.ReadBytes(ReadCount(reader, 1)); });
    if (known != payloads.end() && !known->Bytes) known->Bytes = payload;
  }
  size_t index = 0;
  ForEachRecord([&payloads, &index](int32_t, const char* name, auto& record) {
    if (const auto& payload = payloads[index++].Bytes) {
      TByteReader chunk(*payload);
      InErrorChunk([name] { return std::string(name); }, [&] { record.LoadFromStream(chunk); });
    }
  });
  // The vehicles wear their override or the database's graphic, whatever the file held.
  for (TLcfgShip* vehicle : {&Vehicle1, &Vehicle2, &Vehicle3}) vehicle->RefreshGraphic();
  // The hero's map as the save left it: its view, overrides and events stay as loaded, and the
  // hero wears the leader's sprite.
  if (Hero.MapId > 0) {
    Map.Reopen({Hero.MapId, Hero.X, Hero.Y}, Characters.Random());
    Hero.RefreshGraphic();
  }
  CommonEvents.AddMissing();
  RestartWhatFilesChanged();
}

// A map edited since the save restarts its events and drops the script that was running; an
// edited database restarts the common events. The counters then name the files now in use.
void TLcfgSaveData::RestartWhatFilesChanged() {
  const int32_t mapCounter = Hero.MapId > 0 ? Map.File().SaveCount : Hero.SavedMapCounter;
  if (Hero.SavedMapCounter != mapCounter) {
    Map.Events.ResetFrom(Map.File().Events, Map.MapId());
    Interpreter.Clear();
  }
  if (Hero.SavedDatabaseCounter != DataBase_.System.SaveCount) CommonEvents.Reset();
  Hero.SavedMapCounter = mapCounter;
  Hero.SavedDatabaseCounter = DataBase_.System.SaveCount;
}

}  // namespace zenval
