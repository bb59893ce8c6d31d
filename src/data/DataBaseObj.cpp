#include "data/DataBaseObj.h"

#include <climits>
#include <filesystem>
#include <stdexcept>

#include "common/ErrorPlace.h"
#include "common/FileIo.h"

namespace zenval {

namespace {

// Overload resolution picks the kind of table: a list is refilled with one new item, a single
// record is only reset.
void ClearTable(TCatalog& list) {
  list.Clear();
  list.AddNew();
}

void ClearTable(TCatalogBaseItem& record) {
  record.Clear();
}

}  // namespace

void TLcfDataBase::Clear() {
  ForEachTable([](int32_t, const char*, auto& table) { ClearTable(table); });
}

void TLcfDataBase::LoadFromFile(const std::string& path) {
  // A file too large is refused before any of it is read; opening reports the other errors.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxDataBaseBytes)
    throw std::runtime_error("\"" + path + "\" is larger than " +
                             std::to_string(kMaxDataBaseBytes) + " bytes");
  InErrorFile(path, [&] {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxDataBaseBytes);
    TByteReader reader(bytes);
    LoadFromStream(reader);
  });
}

void TLcfDataBase::LoadFromStream(TByteReader& reader) {
  Clear();
  if (ReadString(reader) != kDataBaseSignature) throw EReadError(kInvalidSignatureMessage);
  // No 0 ends the file's chunks: its end does.
  while (!reader.AtEnd()) {
    const int32_t chunk = ReadInt(reader);
    const char* name = nullptr;
    ForEachTable([&](int32_t id, const char* tableName, auto&) {
      if (id == chunk) name = tableName;
    });
    InErrorChunk([name, chunk] { return name ? std::string(name) : ChunkName(chunk); },
                 [&] {
                   TByteReader payload = reader.SubReader(ReadCount(reader, 1));
                   ForEachTable([&](int32_t id, const char*, auto& table) {
                     if (id == chunk) table.LoadFromStream(payload);
                   });
                 });
  }
}

void TLcfDataBase::SaveToStream(TByteWriter& writer) const {
  WriteString(writer, kDataBaseSignature);
  ForEachTable([&writer](int32_t id, const char*, const auto& table) {
    TByteWriter payload;
    table.SaveToStream(payload);
    WriteChunk(writer, id, payload.Bytes());
  });
}

void TLcfDataBase::SaveToFile(const std::string& path) {
  // Raised before SaveToStream so that the file holds the new count; it stops at INT_MAX, where
  // another increment would overflow.
  if (System.SaveCount < INT_MAX) ++System.SaveCount;
  TByteWriter writer;
  SaveToStream(writer);
  WriteFileAtomically(path, writer.Bytes());
}

}  // namespace zenval
