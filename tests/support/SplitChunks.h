#pragma once

// Records and files as their chunks, for the tests of the database: writing a chunk of any
// number and length, and splitting bytes back into chunks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "support/CatalogBytes.h"

namespace zenval {

// A string's bytes without its count.
inline Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A chunk whose number and length are written as Ints.
inline Bytes IntChunk(int32_t id, const Bytes& payload) {
  TByteWriter writer;
  WriteChunk(writer, id, payload);
  return writer.Take();
}

struct TChunkBytes {
  int32_t Id;
  Bytes Payload;
};

// The chunks of a record up to its 0, or of the rest of a file.
inline std::vector<TChunkBytes> SplitChunks(TByteReader& reader) {
  std::vector<TChunkBytes> chunks;
  while (!reader.AtEnd()) {
    const int32_t id = ReadInt(reader);
    if (id == 0) break;
    const auto payload = reader.ReadBytes(ReadCount(reader, 1));
    chunks.push_back({id, Bytes(payload.begin(), payload.end())});
  }
  return chunks;
}

inline std::vector<int32_t> ChunkIds(const Bytes& record) {
  TByteReader reader(record);
  std::vector<int32_t> ids;
  for (const TChunkBytes& chunk : SplitChunks(reader)) ids.push_back(chunk.Id);
  return ids;
}

// The payload of the record's chunk id, or nothing when the record leaves it out.
inline std::optional<Bytes> ChunkPayload(const Bytes& record, int32_t id) {
  TByteReader reader(record);
  for (TChunkBytes& chunk : SplitChunks(reader))
    if (chunk.Id == id) return std::move(chunk.Payload);
  return std::nullopt;
}

}  // namespace zenval
