#include "data/DataBaseObj.h"

#include <climits>
#include <filesystem>
#include <stdexcept>

#include "common/FileIo.h"

namespace zenval {

namespace {

void ClearTable(TCatalog& list) {
  list.Clear();
  list.AddNew();
}

void ClearTable(TCatalogBaseItem& record) {
  record.Clear();
}

}  // namespace

template <class Self, class Visit>
void TLcfDataBase::ForEachTable(Self& self, Visit&& visit) {
  visit(11, self.Actors);
  visit(12, self.Skills);
  visit(13, self.Items);
  visit(14, self.Enemies);
  visit(15, self.Troops);
  visit(16, self.Terrains);
  visit(17, self.Attributes);
  visit(18, self.States);
  visit(19, self.Animations);
  visit(20, self.ChipSets);
  visit(21, self.Vocabulary);
  visit(22, self.System);
  visit(23, self.Switches);
  visit(24, self.Variables);
  visit(25, self.CommonEvents);
  visit(29, self.BattleLayout);
  visit(30, self.Classes);
  visit(32, self.BattlerAnimations);
}

void TLcfDataBase::Clear() {
  ForEachTable(*this, [](int32_t, auto& table) { ClearTable(table); });
}

void TLcfDataBase::LoadFromFile(const std::string& path) {
  // A file too large is refused before any of it is read; opening reports the other errors.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxDataBaseBytes)
    throw std::runtime_error("\"" + path + "\" is larger than " +
                             std::to_string(kMaxDataBaseBytes) + " bytes");
  const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxDataBaseBytes);
  TByteReader reader(bytes);
  LoadFromStream(reader);
}

void TLcfDataBase::LoadFromStream(TByteReader& reader) {
  Clear();
  if (ReadString(reader) != kDataBaseSignature) throw EReadError(kInvalidSignatureMessage);
  // No 0 ends the file's chunks: its end does.
  while (!reader.AtEnd()) {
    const int32_t chunk = ReadInt(reader);
    TByteReader payload = reader.SubReader(ReadCount(reader, 1));
    ForEachTable(*this, [&](int32_t id, auto& table) {
      if (id == chunk) table.LoadFromStream(payload);
    });
  }
}

void TLcfDataBase::SaveToStream(TByteWriter& writer) const {
  WriteString(writer, kDataBaseSignature);
  ForEachTable(*this, [&writer](int32_t id, const auto& table) {
    TByteWriter payload;
    table.SaveToStream(payload);
    WriteChunk(writer, id, payload.Bytes());
  });
}

void TLcfDataBase::SaveToFile(const std::string& path) {
  if (System.SaveCount < INT_MAX) ++System.SaveCount;
  TByteWriter writer;
  SaveToStream(writer);
  WriteFileAtomically(path, writer.Bytes());
}

}  // namespace zenval
