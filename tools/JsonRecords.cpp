#include "tools/JsonRecords.h"

#include <map>
#include <variant>

#include "common/EncodingDetector.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LD_System.h"
#include "data/LcfIdArray.h"
#include "files/ResourceLookup.h"
#include "platform/GlyphSource.h"
#include "tools/HookedBlocks.h"
#include "tools/JsonValues.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

namespace {

std::string UnknownKey(int32_t id) {
  // The key is only a label. On the way back the id comes from the object's "id" member, so the
  // key merely has to differ from the names of known fields.
  return "Unknown" + std::to_string(id);
}

// Chunks go in ascending id read as unsigned, as the writer orders them.
uint32_t ChunkOrder(int32_t id) {
  // A negative id sorts after the positive ones, -1 as 4294967295, and casting the key back to
  // int32_t restores it.
  return static_cast<uint32_t>(id);
}

const TCatalogVarData* FieldWithId(std::span<const TCatalogVarData> fields, int32_t id) {
  for (const TCatalogVarData& field : fields)
    if (field.ChunkId == id) return &field;
  return nullptr;
}

const TCatalogVarData* FieldNamed(std::span<const TCatalogVarData> fields,
                                  const std::string& name) {
  for (const TCatalogVarData& field : fields)
    if (name == field.Name) return &field;
  return nullptr;
}

bool IsUnknownChunk(const Json& value) {
  // Both keys and no others must be present. Callers look for a known field name first, so this
  // test decides only about keys that match none.
  return value.is_object() && value.size() == 2 && value.contains("id") && value.contains("hex");
}

struct TRawChunk {
  int32_t Id;
  std::vector<uint8_t> Bytes;
};

// The writers number chunks 1 … 999 only; the player drops any other number when it writes.
bool IsWrittenChunkId(int32_t id) {
  return id >= 1 && id <= kMaxChunkId;
}

std::string DroppedChunkNote(int32_t id) {
  return "chunk " + std::to_string(id) + " is numbered outside 1…999 and left out of the file";
}

// --- fixed blocks: little-endian elements ---

// An element's bits as the number it stands for.
int64_t FixedElement(const TCatalogVarData& field, uint32_t bits) {
  const uint32_t width = 8 * field.ElementSize;
  const int64_t value = bits;
  if (!field.SignedElements || (bits >> (width - 1) & 1) == 0) return value;
  return value - (int64_t{1} << width);
}

Json FixedToJson(const TCatalogVarData& field, std::span<const uint8_t> bytes) {
  Json elements = Json::array();
  for (uint32_t at = 0; at < field.Size; at += field.ElementSize) {
    uint32_t value = 0;
    for (uint32_t b = field.ElementSize; b-- > 0;) value = value << 8 | bytes[at + b];
    elements.push_back(FixedElement(field, value));
  }
  return field.Size == field.ElementSize ? elements[0] : elements;
}

std::vector<uint8_t> FixedFromJson(const TCatalogVarData& field, const Json& value,
                                   const std::string& place) {
  const int64_t span = int64_t{1} << (8 * field.ElementSize);
  const int64_t min = field.SignedElements ? -span / 2 : 0;
  const int64_t max = field.SignedElements ? span / 2 - 1 : span - 1;
  const size_t count = field.Size / field.ElementSize;
  const Json elements = field.Size == field.ElementSize ? Json::array({value}) : value;
  if (Array(elements, place).size() != count)
    throw EDataError(place + ": expected " + std::to_string(count) + " numbers");
  std::vector<uint8_t> bytes;
  for (const Json& element : elements) {
    const auto number = static_cast<uint32_t>(Number(element, place, min, max));
    for (uint32_t b = 0; b < field.ElementSize; ++b)
      bytes.push_back(static_cast<uint8_t>(number >> (8 * b)));
  }
  return bytes;
}

// A cleared item numbered id, the prototype of a list's record of that number (some records'
// defaults depend on it). The list keeps only this item.
TCatalogBaseItem& FreshItem(TCatalog& list, int32_t id) {
  list.Clear();
  return list.ItemById(id);
}

// --- binary to JSON ---

// The prototype records that the dumper is given hold what Clear leaves in them, which is
// what the player reads for a block that a file leaves out or stores at another length.
class TDumper {
 public:
  TDumper(std::vector<std::string>& notes, const TJsonText& text) : Notes_(notes), Text_(text) {}

  const TJsonText& Text() const { return Text_; }

  // Chunks up to the record's 0, or to the end of the view for an embedded record.
  Json Record(TCatalogBaseItem& proto, TByteReader& reader, bool viewEndEndsRecord,
              const std::string& place) {
    const std::span<const TCatalogVarData> fields = proto.Fields();
    const std::span<const uint8_t> start = reader.Rest();
    const size_t startPosition = reader.Position();
    std::map<uint32_t, Json> chunks;
    try {
      uint32_t last = 0;
      while (!(viewEndEndsRecord && reader.AtEnd())) {
        const int32_t id = ReadInt(reader);
        if (id == 0) break;
        TByteReader payload = reader.SubReader(ReadCount(reader, 1));
        if (ChunkOrder(id) <= last)
          Note(place, "chunk " + std::to_string(id) + " out of order or repeated");
        last = std::max(last, ChunkOrder(id));
        if (!IsWrittenChunkId(id)) Note(place, DroppedChunkNote(id));
        const TCatalogVarData* field = FieldWithId(fields, id);
        chunks[ChunkOrder(id)] =
            field != nullptr ? Value(proto, *field, payload, chunks, Join(place, field->Name))
                             : Json{{"id", id}, {"hex", HexBytes(payload.Rest())}};
      }
    } catch (const EReadError&) {
      throw EDataError((place.empty() ? std::string("the record") : place) +
                       ": the data ends inside a chunk");
    }
    for (const TCatalogVarData& field : fields)
      if (!chunks.contains(ChunkOrder(field.ChunkId)))
        chunks[ChunkOrder(field.ChunkId)] = Absent(proto, field, Join(place, field.Name));
    if (dynamic_cast<const TLcfTestPlayerItem*>(&proto) != nullptr) {
      const auto slots = EquipmentOf(start.first(reader.Position() - startPosition));
      size_t slot = 0;
      for (const TCatalogVarData& field : fields)
        if (IsEquipment(proto, field) && slot < slots.size())
          chunks[ChunkOrder(field.ChunkId)] = slots[slot++];
    }
    Json record = Json::object();
    for (auto& [order, value] : chunks) {
      const auto id = static_cast<int32_t>(order);
      const TCatalogVarData* field = FieldWithId(fields, id);
      record[field != nullptr ? std::string(field->Name) : UnknownKey(id)] = std::move(value);
    }
    return record;
  }

  // The game reaches a list's items by their numbers from firstId on (as the builder's List), so
  // an item numbered below that is read past and left out with a note; without firstId every
  // item is kept.
  Json List(TCatalog& proto, TByteReader& reader, const std::string& place,
            std::optional<int32_t> firstId = 1) {
    try {
      const size_t count = ReadCount(reader, 2);
      if (count > static_cast<size_t>(kMaxCatalogCount))
        throw EDataError(place + ": more than " + std::to_string(kMaxCatalogCount) + " items");
      Json items = Json::array();
      int64_t last = INT64_MIN;
      for (size_t i = 0; i < count; ++i) {
        const int32_t id = ReadInt(reader);
        if (id <= last) Note(place, "item " + std::to_string(id) + " out of order or repeated");
        last = id;
        Json json{{"Id", id}};
        json.update(Record(FreshItem(proto, id), reader, false, Join(place, std::to_string(id))));
        if (firstId && id < *firstId) {
          Note(place, "item " + std::to_string(id) + " is left out: the items are numbered from " +
                          std::to_string(*firstId));
          continue;
        }
        items.push_back(std::move(json));
      }
      if (firstId) items = AsThePlayerKeepsThem(std::move(items));
      return items;
    } catch (const EReadError&) {
      throw EDataError(place + ": the data ends inside the list");
    }
  }

 private:
  // The player sorts a list's items by number and keeps the last item read of each number.
  static Json AsThePlayerKeepsThem(Json items) {
    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
      return a["Id"].get<int64_t>() < b["Id"].get<int64_t>();
    });
    Json kept = Json::array();
    for (size_t i = 0; i < items.size(); ++i)
      if (i + 1 == items.size() || items[i + 1]["Id"] != items[i]["Id"])
        kept.push_back(std::move(items[i]));
    return kept;
  }

  void Note(const std::string& place, const std::string& what) {
    Notes_.push_back(place.empty() ? what : place + ": " + what);
  }

  // A fixed block as the cleared record holds it, which may differ from its fill (the max MP
  // curve of an actor, the knock-out state's restriction, a chipset's blank upper tile) even
  // where the writer leaves it out.
  static Json ClearedFixed(const TCatalogBaseItem& proto, const TCatalogVarData& field) {
    return FixedToJson(field, PackedFixedBlock(proto, field));
  }

  Json Value(TCatalogBaseItem& proto, const TCatalogVarData& field, TByteReader& payload,
             const std::map<uint32_t, Json>& chunks, const std::string& place) {
    const std::span<const uint8_t> bytes = payload.Rest();
    switch (field.Kind) {
      case ECatalogKind::Integer: {
        TByteReader reader(bytes);
        int32_t value = field.ClearDefault;
        try {
          value = ReadInt(reader);
        } catch (const EReadError&) {
          Note(place, "an integer cut short reads as its default");
          return value;
        }
        if (!reader.AtEnd() || IntBytes(value).size() != bytes.size())
          Note(place, "not one minimal integer");
        if (value == proto.OmittedValue(field)) Note(place, "its default written out");
        return value;
      }
      case ECatalogKind::Flag:
        if (bytes.size() != 1) {
          Note(place, "a flag not of one byte reads as its default");
          return field.ClearDefault;
        }
        if (bytes[0] > 1) Note(place, "flag byte " + std::to_string(bytes[0]) + " reads as 1");
        if (bytes[0] == proto.OmittedValue(field)) Note(place, "its default written out");
        return bytes[0];
      case ECatalogKind::Real:
        if (bytes.size() != 8) {
          Note(place, "a real not of eight bytes reads as its default");
          return field.RealDefault;
        }
        return payload.ReadDoubleLE();
      case ECatalogKind::String:
        if (bytes.empty() && field.OmitEmpty) Note(place, "an empty text written out");
        return Text_.ToJson(payload.ReadString(bytes.size()));
      case ECatalogKind::FixedBlock:
        if (bytes.size() != field.Size) {
          Note(place, std::to_string(bytes.size()) + " bytes instead of " +
                          std::to_string(field.Size) + " read as the default");
          return ClearedFixed(proto, field);
        }
        return FixedToJson(field, bytes);
      case ECatalogKind::VariableBlock:
        return Structured(proto, field, bytes, chunks, place);
      case ECatalogKind::List: {
        Json items = List(field.Ref<TCatalog>(proto), payload, place);
        if (!payload.AtEnd()) Note(place, "bytes after the list are dropped");
        return items;
      }
      case ECatalogKind::Record:
        return Record(field.Ref<TCatalogBaseItem>(proto), payload, true, place);
      case ECatalogKind::None:
        return Structured(proto, field, bytes, chunks, place);
    }
    return nullptr;
  }

  // A block as its structured form where it has one and that reproduces it, else its bytes.
  Json Structured(const TCatalogBaseItem& proto, const TCatalogVarData& field,
                  std::span<const uint8_t> bytes, const std::map<uint32_t, Json>& chunks,
                  const std::string& place) {
    std::optional<Json> structured;
    if (IsScript(proto, field))
      structured = ScriptToJson(bytes, Text_);
    else if (IsRoute(proto, field))
      structured = RouteToJson(bytes, field, Text_);
    else if (IsLayer(proto, field))
      structured = LayerToJson(bytes, Width(proto, chunks));
    else
      return NumberArray(bytes);
    if (structured) return *structured;
    Note(place, "kept as bytes: they do not decode into their structured form");
    return NumberArray(bytes);
  }

  // The map's width as read so far, else its default.
  static int64_t Width(const TCatalogBaseItem& proto, const std::map<uint32_t, Json>& chunks) {
    const TCatalogVarData* width = FieldNamed(proto.Fields(), "Width");
    // A width of 0 makes LayerToJson decline, and the layer stays a list of bytes.
    if (width == nullptr) return 0;
    // A width chunk that follows the layer is not seen yet, and the default then sets the row
    // length. The bytes do not suffer from it, as rows are joined end to end when built.
    const auto it = chunks.find(ChunkOrder(width->ChunkId));
    return it != chunks.end() && it->second.is_number_integer() ? it->second.get<int64_t>()
                                                                : width->ClearDefault;
  }

  // What the writer held for a chunk left out of the file; for a block, what the player reads.
  Json Absent(TCatalogBaseItem& proto, const TCatalogVarData& field, const std::string& place) {
    switch (field.Kind) {
      case ECatalogKind::Integer:
      case ECatalogKind::Flag:
        return proto.OmittedValue(field);
      case ECatalogKind::Real:
        return field.RealDefault;
      case ECatalogKind::String:
        // A text always written reads as what Clear gave it (a sound's "(OFF)").
        return field.OmitEmpty ? Json("") : Text_.ToJson(field.Ref<std::string>(proto));
      case ECatalogKind::FixedBlock:
        return ClearedFixed(proto, field);
      case ECatalogKind::VariableBlock:
        return Structured(proto, field, field.Ref<std::vector<uint8_t>>(proto), {}, place);
      case ECatalogKind::List: {
        // The items that Clear gives (a troop's first page, an animation's twenty frames).
        TCatalog& list = field.Ref<TCatalog>(proto);
        TByteWriter cleared;
        list.SaveToStream(cleared);
        TByteReader reader(cleared.Bytes());
        return List(list, reader, place);
      }
      case ECatalogKind::Record: {
        TByteReader none;
        return Record(field.Ref<TCatalogBaseItem>(proto), none, true, place);
      }
      case ECatalogKind::None:
        return nullptr;
    }
    return nullptr;
  }

  std::vector<std::string>& Notes_;
  const TJsonText& Text_;
};

// --- JSON to binary ---

class TBuilder {
 public:
  // Without leaveOutDefaults every field is written even at its default, and the record's own
  // load and save make the canonical form of it; with it the builder leaves out what the
  // record writers leave out, for records whose load does more than read (the live states of
  // a save, which load their pictures and sounds).
  TBuilder(std::vector<std::string>& warnings, const TJsonText& text, bool leaveOutDefaults = false)
      : Warnings_(warnings), Text_(text), LeaveOutDefaults_(leaveOutDefaults) {}

  const TJsonText& Text() const { return Text_; }

  // The chunks in ascending order, then 0.
  void Record(TCatalogBaseItem& proto, const Json& given, TByteWriter& writer,
              const std::string& place) {
    const std::span<const TCatalogVarData> fields = proto.Fields();
    const Json record = WithArrayCounts(proto, Object(given, place), place);
    std::multimap<uint32_t, TRawChunk> chunks;
    for (const auto& [key, value] : record.items()) {
      const std::string at = Join(place, key);
      if (const TCatalogVarData* field = FieldNamed(fields, key)) {
        if (value.is_null()) continue;
        if (IsLayer(proto, *field)) CheckLayerShape(fields, record, value, place, at);
        std::vector<uint8_t> payload = Value(proto, *field, value, at);
        if (!(LeaveOutDefaults_ && WriterLeavesOut(proto, *field, payload)))
          chunks.emplace(ChunkOrder(field->ChunkId), TRawChunk{field->ChunkId, std::move(payload)});
      } else if (IsUnknownChunk(value)) {
        if (std::optional<TRawChunk> chunk = UnknownChunk(value, at))
          chunks.emplace(ChunkOrder(chunk->Id), std::move(*chunk));
      } else if (!(place.empty() && key == "Type")) {
        throw EDataError(at + ": no such field");
      }
    }
    for (const auto& [order, chunk] : chunks) WriteChunk(writer, chunk.Id, chunk.Bytes);
    WriteInt(writer, 0);
  }

  // Ids are unique and from firstId on: the player would keep only the last item of an id,
  // and numbers records from 1 (the map tree's root is map 0). Without firstId the ids are
  // written as given, for a state that the player keeps as its bytes.
  void List(TCatalog& proto, const Json& items, TByteWriter& writer, const std::string& place,
            std::optional<int32_t> firstId = 1) {
    if (Array(items, place).size() > static_cast<size_t>(kMaxCatalogCount))
      throw EDataError(place + ": more than " + std::to_string(kMaxCatalogCount) + " items");
    WriteInt(writer, static_cast<int32_t>(items.size()));
    std::map<int32_t, size_t> seen;  // id → list position
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string at = Join(place, std::to_string(i));
      Json record = Object(items[i], at);
      const auto id = static_cast<int32_t>(
          Number(Member(record, "Id", at), Join(at, "Id"), firstId.value_or(INT32_MIN), INT32_MAX));
      if (const auto [earlier, added] = seen.emplace(id, i); !added && firstId)
        throw EDataError(Join(at, "Id") + ": " + std::to_string(id) + " is also the Id of " +
                         Join(place, std::to_string(earlier->second)));
      record.erase("Id");
      WriteInt(writer, id);
      Record(FreshItem(proto, id), record, writer, Join(place, std::to_string(id)));
    }
  }

  // An {"id", "hex"} chunk, or nothing (with a warning) for a number no writer makes.
  std::optional<TRawChunk> UnknownChunk(const Json& value, const std::string& place) {
    const int32_t id = Int32(value["id"], Join(place, "id"));
    if (!value["hex"].is_string()) throw EDataError(Join(place, "hex") + ": expected a text");
    std::vector<uint8_t> bytes = BytesFromHex(value["hex"].get<std::string>(), Join(place, "hex"));
    if (!IsWrittenChunkId(id)) {
      Warnings_.push_back(place + ": " + DroppedChunkNote(id));
      return std::nullopt;
    }
    return TRawChunk{id, std::move(bytes)};
  }

 private:
  std::vector<uint8_t> Value(TCatalogBaseItem& proto, const TCatalogVarData& field,
                             const Json& value, const std::string& place) {
    TByteWriter payload;
    switch (field.Kind) {
      case ECatalogKind::Integer: {
        const int32_t number = Int32(value, place);
        // A record whose defaults depend on its number clears the prototype to the value it
        // leaves out (the knock-out state's colour).
        const int32_t omitted = proto.OmittedValue(field);
        if (number == omitted && omitted != field.ClearDefault &&
            omitted != field.Ref<int32_t>(proto))
          Warnings_.push_back(place + ": " + std::to_string(number) +
                              " is left out of the file and reads back as " +
                              std::to_string(field.ClearDefault));
        return IntBytes(number);
      }
      case ECatalogKind::Flag:
        payload.WriteU8(static_cast<uint8_t>(Number(value, place, 0, 255)));
        break;
      case ECatalogKind::Real:
        if (!value.is_number()) throw EDataError(place + ": expected a number");
        payload.WriteDoubleLE(value.get<double>());
        break;
      case ECatalogKind::String:
        payload.WriteString(Text_.FromJson(value, place));
        break;
      case ECatalogKind::FixedBlock:
        return FixedFromJson(field, value, place);
      case ECatalogKind::VariableBlock:
      case ECatalogKind::None:
        // A slot alone in its chunk; the chunks of later slots, written after it, set theirs.
        if (IsEquipment(proto, field)) return IntBytes(Number(value, place, 0, 0xFFFF));
        return Structured(proto, field, value, place);
      case ECatalogKind::List:
        List(field.Ref<TCatalog>(proto), value, payload, place);
        break;
      case ECatalogKind::Record:
        Record(field.Ref<TCatalogBaseItem>(proto), value, payload, place);
        break;
    }
    return payload.Take();
  }

  // The player keeps a stored layer only when it holds exactly the map's Width × Height tiles,
  // so a layer of another shape would be lost without a word.
  static void CheckLayerShape(std::span<const TCatalogVarData> fields, const Json& record,
                              const Json& layer, const std::string& recordPlace,
                              const std::string& place) {
    const auto side = [&](const char* name) -> int64_t {
      if (record.contains(name)) return Int32(record[name], Join(recordPlace, name));
      return FieldNamed(fields, name)->ClearDefault;
    };
    const int64_t width = side("Width"), height = side("Height");
    if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide)
      return;  // the map's own load refuses the size
    const std::string map =
        ", the map is " + std::to_string(width) + " x " + std::to_string(height);
    const Json& rows = Array(layer, place);
    if (!rows.empty() && rows[0].is_number()) {  // bytes, two per tile
      if (static_cast<int64_t>(rows.size()) != 2 * width * height)
        throw EDataError(place + ": " + std::to_string(rows.size()) + " bytes (2 per tile)" + map);
      return;
    }
    const size_t rowLength = rows.empty() ? 0 : Array(rows[0], place).size();
    for (size_t y = 0; y < rows.size(); ++y)
      if (Array(rows[y], place).size() != rowLength)
        throw EDataError(place + ": rows of " + std::to_string(rowLength) + " and " +
                         std::to_string(rows[y].size()) + " tiles" + map);
    if (static_cast<int64_t>(rowLength) != width || static_cast<int64_t>(rows.size()) != height)
      throw EDataError(place + ": " + std::to_string(rowLength) + " x " +
                       std::to_string(rows.size()) + " tiles" + map);
  }

  // A per-id array given without its count is counted. A count above the array's length only
  // adds entries of the outside value; one below it drops entries, which is worth a warning.
  Json WithArrayCounts(const TCatalogBaseItem& proto, const Json& record,
                       const std::string& place) {
    const auto* owner = dynamic_cast<const TLcfIdArrayItem*>(&proto);
    if (owner == nullptr) return record;
    Json counted = record;
    for (const TLcfIdArray& array : owner->IdArrays()) {
      const TCatalogVarData* count = FieldWithId(proto.Fields(), array.CountChunk);
      const TCatalogVarData* block = FieldWithId(proto.Fields(), array.CountChunk + 1);
      if (count == nullptr || block == nullptr || !record.contains(block->Name) ||
          !record[block->Name].is_array())
        continue;
      const size_t entries = record[block->Name].size();
      if (!record.contains(count->Name) || record[count->Name].is_null()) {
        counted[count->Name] = entries;
      } else if (record[count->Name].is_number_integer() &&
                 record[count->Name].get<int64_t>() < static_cast<int64_t>(entries)) {
        Warnings_.push_back(
            Join(place, block->Name) + ": only the first " +
            std::to_string(std::max<int64_t>(0, record[count->Name].get<int64_t>())) + " of " +
            std::to_string(entries) + " entries are kept, as " + count->Name + " says");
      }
    }
    return counted;
  }

  // A block given as numbers, or in its structured form.
  std::vector<uint8_t> Structured(const TCatalogBaseItem& proto, const TCatalogVarData& field,
                                  const Json& value, const std::string& place) {
    const bool numbers = Array(value, place).empty() || value[0].is_number();
    if (numbers) return BytesFromNumbers(value, place);
    if (IsScript(proto, field)) return ScriptFromJson(value, place, Text_);
    if (IsRoute(proto, field)) return RouteFromJson(value, field, place, Text_);
    if (IsLayer(proto, field)) return LayerFromJson(value, place);
    throw EDataError(place + ": expected a list of byte values");
  }

  // SaveField's rule for what it leaves out, told from the payload.
  static bool WriterLeavesOut(const TCatalogBaseItem& proto, const TCatalogVarData& field,
                              std::span<const uint8_t> payload) {
    switch (field.Kind) {
      case ECatalogKind::Integer:
        return std::ranges::equal(payload, IntBytes(proto.OmittedValue(field)));
      case ECatalogKind::Flag:
        return payload.size() == 1 && payload[0] == proto.OmittedValue(field);
      case ECatalogKind::Real: {
        TByteReader reader(payload);
        return reader.ReadDoubleLE() == field.RealDefault;
      }
      case ECatalogKind::String:
        return field.OmitEmpty && payload.empty();
      case ECatalogKind::None:
        return true;
      default:
        return false;
    }
  }

  std::vector<std::string>& Warnings_;
  const TJsonText& Text_;
  bool LeaveOutDefaults_;
};

// --- the files ---

using TTableRef = std::variant<TCatalog*, TCatalogBaseItem*>;

// The database's tables by chunk and name, in the order the database writes them.
struct TDataBaseTable {
  int32_t Chunk;
  std::string Name;
  TTableRef Get(TLcfDataBase& base) const {
    // The pointer leads into the base passed in, so it may be used only while that database lives.
    // Callers keep theirs in a local variable for the whole visit.
    TTableRef ref;
    base.ForEachTable([&](int32_t chunk, const char*, auto& table) {
      if (chunk == Chunk) ref = &table;
    });
    return ref;
  }
};

const std::vector<TDataBaseTable>& DataBaseTables() {
  static const std::vector<TDataBaseTable> tables = [] {
    std::vector<TDataBaseTable> list;
    // Chunks and names come from a temporary database, whose tables are gone afterwards; only the
    // id and a copy of the name are kept. The list is made once, on first use.
    TLcfDataBase().ForEachTable([&](int32_t chunk, const char* name, const auto&) {
      list.push_back({chunk, name});
    });
    return list;
  }();
  return tables;
}

const TDataBaseTable* TableWithChunk(int32_t chunk) {
  for (const TDataBaseTable& table : DataBaseTables())
    if (table.Chunk == chunk) return &table;
  return nullptr;
}

const TDataBaseTable* TableNamed(const std::string& name) {
  for (const TDataBaseTable& table : DataBaseTables())
    if (name == table.Name) return &table;
  return nullptr;
}

// The table's bytes as the table's own load and save make them.
std::vector<uint8_t> CanonicalTable(const TDataBaseTable& table, std::span<const uint8_t> bytes) {
  // Loading into a new database and saving from it again brings the bytes into the form the game's
  // own classes write.
  TLcfDataBase base;
  TByteReader reader(bytes);
  TByteWriter writer;
  std::visit(
      [&](auto* loaded) {
        loaded->LoadFromStream(reader);
        loaded->SaveToStream(writer);
      },
      table.Get(base));
  return writer.Take();
}

std::vector<uint8_t> DefaultTable(const TDataBaseTable& table) {
  // A new database holds the defaults, so saving one of its tables gives that table's default
  // bytes.
  TLcfDataBase base;
  TByteWriter writer;
  std::visit([&](auto* cleared) { cleared->SaveToStream(writer); }, table.Get(base));
  return writer.Take();
}

Json DumpTable(const TDataBaseTable& table, std::span<const uint8_t> bytes, TDumper& dumper) {
  TLcfDataBase proto;
  TByteReader reader(bytes);
  return std::visit(
      [&](auto* loaded) -> Json {
        // The visitor is compiled once for each pointer type, and List and Record accept only
        // their own, so the choice must be made at compile time.
        if constexpr (std::is_same_v<decltype(loaded), TCatalog*>)
          return dumper.List(*loaded, reader, table.Name);
        else
          return dumper.Record(*loaded, reader, false, table.Name);
      },
      table.Get(proto));
}

std::vector<uint8_t> BuildTable(const TDataBaseTable& table, const Json& json, TBuilder& builder) {
  TLcfDataBase proto;
  TByteWriter writer;
  std::visit(
      [&](auto* record) {
        if constexpr (std::is_same_v<decltype(record), TCatalog*>)
          builder.List(*record, json, writer, table.Name);
        else
          builder.Record(*record, json, writer, table.Name);
      },
      table.Get(proto));
  // Values that were fine one by one may still fail to load as a table; the error then gets the
  // table's name.
  try {
    return CanonicalTable(table, writer.Bytes());
  } catch (const std::exception& error) {
    throw EDataError(std::string(table.Name) + ": " + error.what());
  }
}

Json Trailing(TByteReader& reader, std::vector<std::string>& notes) {
  // Null means that nothing follows, and the callers add the key only for other results.
  if (reader.AtEnd()) return nullptr;
  notes.push_back("Trailing: " + std::to_string(reader.Remaining()) + " bytes after the data");
  return HexBytes(reader.Rest());
}

Json DumpDataBase(TByteReader& reader, std::vector<std::string>& notes, const TJsonText& text) {
  TDumper dumper(notes, text);
  std::map<uint32_t, Json> chunks;
  try {
    uint32_t last = 0;
    while (!reader.AtEnd()) {
      const int32_t id = ReadInt(reader);
      const std::span<const uint8_t> payload = reader.ReadBytes(ReadCount(reader, 1));
      if (ChunkOrder(id) <= last)
        notes.push_back("table chunk " + std::to_string(id) + " out of order or repeated");
      last = std::max(last, ChunkOrder(id));
      if (!IsWrittenChunkId(id)) notes.push_back(DroppedChunkNote(id));
      const TDataBaseTable* table = TableWithChunk(id);
      if (table == nullptr) {
        chunks[ChunkOrder(id)] = Json{{"id", id}, {"hex", HexBytes(payload)}};
        continue;
      }
      chunks[ChunkOrder(id)] = DumpTable(*table, payload, dumper);
    }
  } catch (const EReadError&) {
    throw EDataError("the file ends inside a table chunk");
  }
  for (const TDataBaseTable& table : DataBaseTables())
    if (!chunks.contains(ChunkOrder(table.Chunk))) {
      notes.push_back(std::string(table.Name) + ": missing, written with its defaults");
      chunks[ChunkOrder(table.Chunk)] = DumpTable(table, DefaultTable(table), dumper);
    }
  Json file{{"Type", "database"}};
  for (auto& [order, value] : chunks) {
    const auto id = static_cast<int32_t>(order);
    const TDataBaseTable* table = TableWithChunk(id);
    file[table != nullptr ? std::string(table->Name) : UnknownKey(id)] = std::move(value);
  }
  return file;
}

std::vector<uint8_t> BuildDataBase(const Json& file, TBuilder& builder) {
  std::map<uint32_t, std::pair<int32_t, std::vector<uint8_t>>> chunks;
  for (const TDataBaseTable& table : DataBaseTables())
    chunks[ChunkOrder(table.Chunk)] = {table.Chunk, DefaultTable(table)};
  for (const auto& [key, value] : file.items()) {
    if (key == "Type") continue;
    if (const TDataBaseTable* table = TableNamed(key)) {
      chunks[ChunkOrder(table->Chunk)].second = BuildTable(*table, value, builder);
    } else if (IsUnknownChunk(value)) {
      if (std::optional<TRawChunk> chunk = builder.UnknownChunk(value, key))
        chunks[ChunkOrder(chunk->Id)] = {chunk->Id, std::move(chunk->Bytes)};
    } else {
      throw EDataError(key + ": no such table");
    }
  }
  TByteWriter writer;
  WriteString(writer, kDataBaseSignature);
  for (const auto& [order, chunk] : chunks) WriteChunk(writer, chunk.first, chunk.second);
  return writer.Take();
}

// The map tree's parts after its signature, as the tree's own load and save make them.
std::vector<uint8_t> CanonicalMapTree(std::span<const uint8_t> bytes) {
  TLcfMapTree tree;
  TByteReader reader(bytes);
  tree.LoadFromStream(reader);
  TByteWriter writer;
  tree.SaveToStream(writer);
  return writer.Take();
}

Json DumpMapTree(TByteReader& reader, std::vector<std::string>& notes, const TJsonText& text) {
  TDumper dumper(notes, text);
  TLcfMapTree proto;
  Json file{{"Type", "maptree"}};
  file["Maps"] = dumper.List(proto, reader, "Maps", 0);
  try {
    Json order = Json::array();
    for (size_t count = ReadCount(reader, 1); count > 0; --count) order.push_back(ReadInt(reader));
    file["TreeOrder"] = std::move(order);
    file["SelectedMap"] = ReadInt(reader);
  } catch (const EReadError&) {
    throw EDataError("TreeOrder: the file ends inside the tree order");
  }
  file["StartPosition"] = dumper.Record(proto.StartPosition, reader, false, "StartPosition");
  if (Json trailing = Trailing(reader, notes); !trailing.is_null()) file["Trailing"] = trailing;
  return file;
}

std::vector<uint8_t> BuildMapTree(const Json& file, TBuilder& builder) {
  for (const auto& [key, value] : file.items())
    if (key != "Type" && key != "Maps" && key != "TreeOrder" && key != "SelectedMap" &&
        key != "StartPosition" && key != "Trailing")
      throw EDataError(key + ": no such part of a map tree");
  TLcfMapTree proto;
  TByteWriter writer;
  WriteString(writer, kMapTreeSignature);
  builder.List(proto, Member(file, "Maps", ""), writer, "Maps", 0);
  const Json& order = Array(Member(file, "TreeOrder", ""), "TreeOrder");
  WriteInt(writer, static_cast<int32_t>(order.size()));
  for (const Json& id : order) WriteInt(writer, Int32(id, "TreeOrder"));
  WriteInt(writer, Int32(Member(file, "SelectedMap", ""), "SelectedMap"));
  builder.Record(proto.StartPosition, Member(file, "StartPosition", ""), writer, "StartPosition");
  try {
    return CanonicalMapTree(writer.Bytes());
  } catch (const std::exception& error) {
    throw EDataError(std::string("the map tree does not load: ") + error.what());
  }
}

std::vector<uint8_t> CanonicalMap(std::span<const uint8_t> bytes) {
  TLcfMap map;
  TByteReader reader(bytes);
  map.LoadUnit(reader);
  TByteWriter writer;
  map.SaveUnit(writer);
  return writer.Take();
}

// A stored layer's bytes, from its rows of tiles or its byte values.
std::vector<uint8_t> StoredLayerBytes(const Json& layer, const std::string& place) {
  const Json& rows = Array(layer, place);
  if (rows.empty() || !rows[0].is_number()) return LayerFromJson(rows, place);
  std::vector<uint8_t> bytes;
  for (const Json& value : rows)
    bytes.push_back(static_cast<uint8_t>(Number(value, place, 0, 255)));
  return bytes;
}

// The player refuses a map whose size is out of range, and reads a stored layer of any other
// length than Width × Height tiles as the default layer, which the JSON then holds.
void AsThePlayerReadsTheMap(Json& file, std::vector<std::string>& notes) {
  TLcfMap proto;
  const auto side = [&](const char* name) -> int64_t {
    if (file.contains(name) && file[name].is_number_integer()) return file[name].get<int64_t>();
    return FieldNamed(proto.Fields(), name)->ClearDefault;
  };
  const int64_t width = side("Width"), height = side("Height");
  if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide ||
      width * height > kMaxMapTiles)
    throw EDataError(std::string("the map does not load: ") + kInvalidMapMessage + " (" +
                     std::to_string(width) + " x " + std::to_string(height) + " tiles)");
  for (TLcfMapLayer* layer : {&proto.LowerLayer, &proto.UpperLayer}) {
    const std::string name = layer == &proto.LowerLayer ? "LowerLayer" : "UpperLayer";
    if (!file.contains(name) || file[name].is_null()) continue;
    std::vector<uint8_t> bytes = StoredLayerBytes(file[name], name);
    if (static_cast<int64_t>(bytes.size()) != 2 * width * height) {
      notes.push_back(name + ": " + std::to_string(bytes.size()) + " bytes instead of " +
                      std::to_string(width) + " x " + std::to_string(height) +
                      " tiles read as the default layer");
      layer->Resize(static_cast<int32_t>(width), static_cast<int32_t>(height));
      TByteWriter tiles;
      layer->SaveTiles(tiles);
      bytes = tiles.Take();
    }
    // Rows of the width that the map has once all its chunks are read.
    if (std::optional<Json> rows = LayerToJson(bytes, width)) file[name] = std::move(*rows);
  }
}

Json DumpMap(TByteReader& reader, std::vector<std::string>& notes, const TJsonText& text) {
  TDumper dumper(notes, text);
  TLcfMap proto;
  Json file{{"Type", "map"}};
  file.update(dumper.Record(proto, reader, false, ""));
  AsThePlayerReadsTheMap(file, notes);
  if (Json trailing = Trailing(reader, notes); !trailing.is_null()) file["Trailing"] = trailing;
  return file;
}

std::vector<uint8_t> BuildMap(const Json& file, TBuilder& builder) {
  TLcfMap proto;
  TByteWriter writer;
  WriteString(writer, kMapSignature);
  Json record = file;
  // Trailing is no field of the map and Record would reject it. Type may stay, since Record lets
  // that key pass at the top level.
  record.erase("Trailing");
  builder.Record(proto, record, writer, "");
  try {
    return CanonicalMap(writer.Bytes());
  } catch (const std::exception& error) {
    throw EDataError(std::string("the map does not load: ") + error.what());
  }
}

// The tool draws no text.
class TNoGlyphs final : public IGlyphSource {
 public:
  TTextEncoding Encoding() const override { return {}; }
  TGlyph Glyph(uint16_t, int) override { return {}; }
};

struct TSaveRecord {
  int32_t Chunk;
  const char* Name;
  TCatalogBaseItem* Record;  // a state that the player builds as a record, or null
  TCatalog* List;            // or as a list (numbered from 0), or null
  const TLcfRawChunk* Kept;  // else the one that it keeps as its bytes
};

// Save data at its reset state, whose records serve as the prototypes of a save file's chunks.
// Nothing of it reaches a file, a picture or a sound.
class TSaveProto {
 public:
  TSaveProto()
      : Resources_("/", "/"),
        SaveData_(DataBase_, MapTree_, Resources_, Glyphs_, "", [] { return 0.0; }) {
    // Without the game's database no common event is known: a save lacking them has none.
    SaveData_.CommonEvents.Clear();
    SaveData_.ForEachRecord([this](int32_t chunk, const char* name, auto& record) {
      using Type = std::remove_cvref_t<decltype(record)>;
      if constexpr (std::is_same_v<Type, TLcfRawChunk>)
        Records_.push_back({chunk, name, nullptr, nullptr, &record});
      else if constexpr (std::is_base_of_v<TCatalog, Type>)
        Records_.push_back({chunk, name, nullptr, &record, nullptr});
      else
        Records_.push_back({chunk, name, &record, nullptr, nullptr});
    });
  }
  TSaveProto(const TSaveProto&) = delete;
  TSaveProto& operator=(const TSaveProto&) = delete;

  // In chunk order.
  const std::vector<TSaveRecord>& Records() const { return Records_; }
  const TSaveRecord* WithChunk(int32_t chunk) const {
    for (const TSaveRecord& record : Records_)
      if (record.Chunk == chunk) return &record;
    return nullptr;
  }
  const TSaveRecord* Named(const std::string& name) const {
    for (const TSaveRecord& record : Records_)
      if (name == record.Name) return &record;
    return nullptr;
  }
  // The file of the reset state.
  std::vector<uint8_t> Bytes() const { return SaveData_.SaveToBytes(); }

 private:
  TLcfDataBase DataBase_;
  TResourceLookup Resources_;
  TNoGlyphs Glyphs_;
  TLcfMapTree MapTree_;
  TLcfgSaveData SaveData_;
  std::vector<TSaveRecord> Records_;
};

std::vector<uint8_t> DefaultRecord(const TSaveRecord& record) {
  TByteWriter writer;
  if (record.Record != nullptr)
    record.Record->SaveToStream(writer);
  else if (record.List != nullptr)
    record.List->SaveToStream(writer);
  else
    record.Kept->SaveToStream(writer);
  return writer.Take();
}

// A kept state given as its bytes: {"hex": …}.
bool IsKeptBytes(const Json& value) {
  return value.is_object() && value.size() == 1 && value.contains("hex");
}

// A kept state's bytes: as given, or its record or list of chunks that no table knows.
std::vector<uint8_t> BuildKept(const TLcfRawChunk& kept, const Json& value, TBuilder& builder,
                               const std::string& place) {
  if (IsKeptBytes(value)) {
    if (!value["hex"].is_string()) throw EDataError(Join(place, "hex") + ": expected a text");
    return BytesFromHex(value["hex"].get<std::string>(), Join(place, "hex"));
  }
  TByteWriter writer;
  if (kept.Shape() == ELcfRawShape::List) {
    TLcfRawList list;
    builder.List(list, value, writer, place, std::nullopt);
  } else {
    TLcfRawRecord record;
    builder.Record(record, value, writer, place);
  }
  return writer.Take();
}

// A kept state in its shape where that builds back to its bytes, else as its bytes.
Json DumpKept(const TSaveRecord& record, std::span<const uint8_t> payload,
              std::vector<std::string>& notes, const TJsonText& text) {
  const bool list = record.Kept->Shape() == ELcfRawShape::List;
  std::vector<std::string> unused;
  TDumper dumper(unused, text);
  TBuilder builder(unused, text);
  TByteReader reader(payload);
  try {
    TLcfRawList listProto;
    TLcfRawRecord recordProto;
    Json shaped = list ? dumper.List(listProto, reader, record.Name, std::nullopt)
                       : dumper.Record(recordProto, reader, false, record.Name);
    if (reader.AtEnd() &&
        std::ranges::equal(BuildKept(*record.Kept, shaped, builder, record.Name), payload))
      return shaped;
  } catch (const EDataError&) {
  }
  notes.push_back(std::string(record.Name) + ": kept as bytes: they are no " +
                  (list ? "list" : "record") + " in the writers' form");
  return Json{{"hex", HexBytes(payload)}};
}

Json DumpSaveRecord(const TSaveRecord& record, std::span<const uint8_t> payload, TDumper& dumper,
                    std::vector<std::string>& notes) {
  if (record.Kept != nullptr) return DumpKept(record, payload, notes, dumper.Text());
  TByteReader reader(payload);
  if (record.List != nullptr) return dumper.List(*record.List, reader, record.Name, 0);
  return dumper.Record(*record.Record, reader, false, record.Name);
}

// Of repeated chunks the first counts, as the player loads them.
Json DumpSave(TByteReader& reader, std::vector<std::string>& notes, const TJsonText& text) {
  TDumper dumper(notes, text);
  const TSaveProto proto;
  std::map<uint32_t, Json> chunks;
  try {
    uint32_t last = 0;
    while (!reader.AtEnd()) {
      const int32_t id = ReadInt(reader);
      TByteReader payload = reader.SubReader(ReadCount(reader, 1));
      if (ChunkOrder(id) <= last)
        notes.push_back("chunk " + std::to_string(id) + " out of order or repeated");
      last = std::max(last, ChunkOrder(id));
      if (!IsWrittenChunkId(id)) notes.push_back(DroppedChunkNote(id));
      if (chunks.contains(ChunkOrder(id))) continue;
      const TSaveRecord* record = proto.WithChunk(id);
      chunks[ChunkOrder(id)] = record != nullptr
                                   ? DumpSaveRecord(*record, payload.Rest(), dumper, notes)
                                   : Json{{"id", id}, {"hex", HexBytes(payload.Rest())}};
    }
  } catch (const EReadError&) {
    throw EDataError("the file ends inside a record chunk");
  }
  for (const TSaveRecord& record : proto.Records()) {
    if (chunks.contains(ChunkOrder(record.Chunk))) continue;
    notes.push_back(std::string(record.Name) + ": missing, written with its defaults");
    chunks[ChunkOrder(record.Chunk)] = DumpSaveRecord(record, DefaultRecord(record), dumper, notes);
  }
  Json file{{"Type", "save"}};
  for (auto& [order, value] : chunks) {
    const auto id = static_cast<int32_t>(order);
    const TSaveRecord* record = proto.WithChunk(id);
    file[record != nullptr ? std::string(record->Name) : UnknownKey(id)] = std::move(value);
  }
  return file;
}

// A record given in part takes the rest from its reset state, which only the record itself
// knows (the system's music overrides reset to no name, its current music to "(OFF)").
std::vector<uint8_t> BuildSave(const Json& file, std::vector<std::string>& warnings,
                               const TJsonText& text) {
  TBuilder builder(warnings, text, true);
  std::vector<std::string> defaultNotes;
  TDumper dumper(defaultNotes, text);
  const TSaveProto proto;
  std::map<uint32_t, std::pair<int32_t, std::vector<uint8_t>>> chunks;
  for (const TSaveRecord& record : proto.Records())
    chunks[ChunkOrder(record.Chunk)] = {record.Chunk, DefaultRecord(record)};
  for (const auto& [key, value] : file.items()) {
    if (key == "Type") continue;
    const TSaveRecord* record = proto.Named(key);
    if (record != nullptr && record->Kept != nullptr) {
      chunks[ChunkOrder(record->Chunk)].second = BuildKept(*record->Kept, value, builder, key);
    } else if (record != nullptr && record->List != nullptr) {
      // A list given replaces the reset state's items whole.
      TByteWriter writer;
      builder.List(*record->List, value, writer, key, 0);
      chunks[ChunkOrder(record->Chunk)].second = writer.Take();
    } else if (record != nullptr) {
      const std::vector<uint8_t> defaults = DefaultRecord(*record);
      TByteReader reader(defaults);
      Json complete = dumper.Record(*record->Record, reader, false, key);
      complete.merge_patch(value);
      TByteWriter writer;
      builder.Record(*record->Record, complete, writer, key);
      chunks[ChunkOrder(record->Chunk)].second = writer.Take();
    } else if (IsUnknownChunk(value)) {
      if (std::optional<TRawChunk> chunk = builder.UnknownChunk(value, key))
        chunks[ChunkOrder(chunk->Id)] = {chunk->Id, std::move(chunk->Bytes)};
    } else {
      throw EDataError(key + ": no such record of a save");
    }
  }
  TByteWriter writer;
  WriteString(writer, kSaveSignature);
  for (const auto& [order, chunk] : chunks) WriteChunk(writer, chunk.first, chunk.second);
  return writer.Take();
}

}  // namespace

std::optional<EDataFile> DataFileType(std::string_view name) {
  if (name == "database") return EDataFile::DataBase;
  if (name == "maptree") return EDataFile::MapTree;
  if (name == "map") return EDataFile::Map;
  if (name == "save") return EDataFile::Save;
  return std::nullopt;
}

namespace {

Json DumpBySignature(std::span<const uint8_t> bytes, std::vector<std::string>& notes,
                     const TJsonText& text) {
  TByteReader reader(bytes);
  std::string signature;
  try {
    signature = ReadString(reader);
  } catch (const EReadError&) {
    throw EDataError("no signature: the file is cut short");
  }
  if (signature == kDataBaseSignature) return DumpDataBase(reader, notes, text);
  if (signature == kMapTreeSignature) return DumpMapTree(reader, notes, text);
  if (signature == kMapSignature) return DumpMap(reader, notes, text);
  if (signature == kSaveSignature) return DumpSave(reader, notes, text);
  const auto* stored = reinterpret_cast<const uint8_t*>(signature.data());
  throw EDataError("unknown signature " + HexBytes({stored, signature.size()}) +
                   " (hex): not a database, map tree, map or save");
}

// The file as JSON in the page, "Encoding" right after "Type".
Json DumpIn(std::span<const uint8_t> bytes, std::vector<std::string>& notes,
            const TJsonText& text) {
  Json body = DumpBySignature(bytes, notes, text);
  Json file{{"Type", body["Type"]}, {"Encoding", text.Encoding().Name()}};
  body.erase("Type");
  file.update(body);
  return file;
}

}  // namespace

TTextEncoding DetectFileEncoding(std::span<const uint8_t> bytes) {
  std::vector<std::string> texts, notes;
  DumpBySignature(bytes, notes, TJsonText(TTextEncoding::ShiftJis(), &texts));
  return DetectEncoding(texts);
}

// What the dump met on the way matters only where build would write other bytes, and one
// general note says so when nothing more precise was met.
Json DumpDataFile(std::span<const uint8_t> bytes, std::vector<std::string>& notes,
                  std::optional<TTextEncoding> encoding) {
  std::vector<std::string> met, warnings;
  Json file = DumpIn(bytes, met, TJsonText(encoding.value_or(DetectFileEncoding(bytes))));
  try {
    if (std::ranges::equal(BuildDataFile(file, warnings), bytes)) return file;
  } catch (const EDataError& error) {
    met.push_back(std::string("build refuses this JSON until it is mended: ") + error.what());
  }
  if (met.empty()) met.push_back("not in the writers' form; build writes that form");
  notes.insert(notes.end(), met.begin(), met.end());
  return file;
}

std::vector<uint8_t> BuildDataFile(const Json& given, std::vector<std::string>& warnings) {
  Json file = Object(given, "the file");
  TTextEncoding encoding;
  if (file.contains("Encoding")) {
    const Json& name = file["Encoding"];
    const std::optional<TTextEncoding> named =
        name.is_string() ? TTextEncoding::Named(name.get<std::string>()) : std::nullopt;
    if (!named)
      throw EDataError("Encoding: expected the name of a code page: " + TTextEncoding::NameList());
    encoding = *named;
    file.erase("Encoding");
  }
  const TJsonText text(encoding);
  TBuilder builder(warnings, text);
  const Json& type = Member(file, "Type", "the file");
  const std::optional<EDataFile> kind =
      type.is_string() ? DataFileType(type.get<std::string>()) : std::nullopt;
  if (!kind) throw EDataError("Type: expected \"database\", \"maptree\", \"map\" or \"save\"");
  if (*kind == EDataFile::DataBase) return BuildDataBase(file, builder);
  if (*kind == EDataFile::Save) return BuildSave(file, warnings, text);
  std::vector<uint8_t> bytes =
      *kind == EDataFile::MapTree ? BuildMapTree(file, builder) : BuildMap(file, builder);
  if (file.contains("Trailing") && file["Trailing"].is_string()) {
    const std::vector<uint8_t> trailing =
        BytesFromHex(file["Trailing"].get<std::string>(), "Trailing");
    bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  }
  return bytes;
}

Json NewDataFile(EDataFile type) {
  TByteWriter writer;
  switch (type) {
    case EDataFile::DataBase:
      TLcfDataBase().SaveToStream(writer);
      break;
    case EDataFile::MapTree:
      TLcfMapTree().SaveToStream(writer);
      break;
    case EDataFile::Map:
      TLcfMap().SaveUnit(writer);
      break;
    case EDataFile::Save:
      writer.WriteBytes(TSaveProto().Bytes());
      break;
  }
  std::vector<std::string> notes;
  return DumpDataFile(writer.Bytes(), notes, TTextEncoding::ShiftJis());
}

}  // namespace zenval
