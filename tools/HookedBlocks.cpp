#include "tools/HookedBlocks.h"

#include <algorithm>
#include <cstring>

#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MoveRoute.h"
#include "tools/JsonValues.h"
#include "world/LGD_ScriptData.h"

namespace zenval {

namespace {

// The route's own encoding, taken from the chunk its writer makes of the commands.
std::vector<uint8_t> EncodeRoute(const std::vector<TLcfMoveRouteItem>& commands,
                                 const TCatalogVarData& field) {
  // Saves a whole route record holding just these commands, then walks its chunks to the one with
  // the field's id. The encoding thus stays in the route class alone. The result is empty if the
  // writer left that chunk out.
  TLcfMoveRoute route;
  route.Commands = commands;
  TByteWriter record;
  route.SaveToStream(record);
  TByteReader reader(record.Bytes());
  for (int32_t id = ReadInt(reader); id != 0; id = ReadInt(reader)) {
    const std::span<const uint8_t> payload = reader.ReadBytes(ReadCount(reader, 1));
    if (id == field.ChunkId) return {payload.begin(), payload.end()};
  }
  return {};
}

// The parameters that a command's code takes, with their JSON keys.
struct TRouteParam {
  const char* Key;
  // Each row of the table sets exactly one of these two member pointers and leaves the other null;
  // the loops test them to tell a number from a text.
  int32_t TLcfMoveRouteItem::*Number;
  std::string TLcfMoveRouteItem::*Text;
};
constexpr TRouteParam kRouteParams[] = {
    {"Value", &TLcfMoveRouteItem::Value, nullptr},
    {"Name", nullptr, &TLcfMoveRouteItem::Name},
    {"Index", &TLcfMoveRouteItem::Index, nullptr},
    {"SoundName", nullptr, &TLcfMoveRouteItem::SoundName},
    {"Volume", &TLcfMoveRouteItem::Volume, nullptr},
    {"Tempo", &TLcfMoveRouteItem::Tempo, nullptr},
    {"Balance", &TLcfMoveRouteItem::Balance, nullptr},
};

}  // namespace

// --- scripts: lines of code, indent, text and parameters ---

bool IsScript(const TCatalogBaseItem& owner, const TCatalogVarData& field) {
  if (const auto* frame = dynamic_cast<const TLcfgScriptData*>(&owner))
    return field.Describes(owner, &frame->ScriptBytes);  // a running script in a save
  const auto* page = dynamic_cast<const TLcfBaseEventPageItem*>(&owner);
  return page != nullptr && field.Describes(owner, &page->ScriptData);
}

// Nothing when the bytes do not decode into lines that encode back to them.
std::optional<Json> ScriptToJson(std::span<const uint8_t> bytes, const TJsonText& text) {
  TLcfEventScriptList script;
  try {
    TByteReader reader(bytes);
    script.Decode(reader);
  } catch (const EReadError&) {
    return std::nullopt;
  }
  TByteWriter encoded;
  script.Encode(encoded);
  if (!std::ranges::equal(encoded.Bytes(), bytes)) return std::nullopt;
  Json lines = Json::array();
  for (size_t i = 0; i < script.Count(); ++i) {
    const TLcfEventScriptLine& line = script.Line(i);
    lines.push_back({{"Code", line.Code},
                     {"Indent", line.Indent},
                     {"Text", text.ToJson(line.Text)},
                     {"Params", line.Params}});
  }
  return lines;
}

std::vector<uint8_t> ScriptFromJson(const Json& lines, const std::string& place,
                                    const TJsonText& text) {
  TLcfEventScriptList script;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string at = Join(place, std::to_string(i));
    const Json& line = Object(lines[i], at);
    TLcfEventScriptLine decoded;
    decoded.Code = Int32(Member(line, "Code", at), Join(at, "Code"));
    decoded.Indent = Int32(Member(line, "Indent", at), Join(at, "Indent"));
    decoded.Text = text.FromJson(Member(line, "Text", at), Join(at, "Text"));
    for (const Json& param : Array(Member(line, "Params", at), Join(at, "Params")))
      decoded.Params.push_back(Int32(param, Join(at, "Params")));
    script.Add(std::move(decoded));
  }
  TByteWriter writer;
  script.Encode(writer);
  return writer.Take();
}

// --- move routes: commands with the parameters their codes take ---

bool IsRoute(const TCatalogBaseItem& owner, const TCatalogVarData& field) {
  const auto* route = dynamic_cast<const TLcfMoveRoute*>(&owner);
  return route != nullptr && field.Describes(owner, &route->RouteData);
}

std::optional<Json> RouteToJson(std::span<const uint8_t> bytes, const TCatalogVarData& field,
                                const TJsonText& text) {
  TLcfMoveRoute route;
  try {
    route.SetData(bytes);
  } catch (const EReadError&) {
    return std::nullopt;
  }
  if (!std::ranges::equal(EncodeRoute(route.Commands, field), bytes)) return std::nullopt;
  const TLcfMoveRouteItem none;
  Json commands = Json::array();
  for (const TLcfMoveRouteItem& command : route.Commands) {
    Json json{{"Code", command.Code}};
    for (const TRouteParam& param : kRouteParams) {
      if (param.Number != nullptr && command.*param.Number != none.*param.Number)
        json[param.Key] = command.*param.Number;
      if (param.Text != nullptr && command.*param.Text != none.*param.Text)
        json[param.Key] = text.ToJson(command.*param.Text);
    }
    commands.push_back(std::move(json));
  }
  return commands;
}

std::vector<uint8_t> RouteFromJson(const Json& commands, const TCatalogVarData& field,
                                   const std::string& place, const TJsonText& text) {
  std::vector<TLcfMoveRouteItem> decoded;
  for (size_t i = 0; i < commands.size(); ++i) {
    const std::string at = Join(place, std::to_string(i));
    const Json& command = Object(commands[i], at);
    TLcfMoveRouteItem& item = decoded.emplace_back();
    item.Code = Int32(Member(command, "Code", at), Join(at, "Code"));
    for (const TRouteParam& param : kRouteParams) {
      if (!command.contains(param.Key)) continue;
      if (param.Number != nullptr)
        item.*param.Number = Int32(command[param.Key], Join(at, param.Key));
      if (param.Text != nullptr)
        item.*param.Text = text.FromJson(command[param.Key], Join(at, param.Key));
    }
  }
  return EncodeRoute(decoded, field);
}

// --- map layers: rows of 16-bit tile numbers ---

bool IsLayer(const TCatalogBaseItem& owner, const TCatalogVarData& field) {
  // Layers are matched by the field's name, so renaming it in the catalog would turn the rows into
  // a plain list of bytes.
  return dynamic_cast<const TLcfMap*>(&owner) != nullptr && field.Kind == ECatalogKind::None &&
         (std::strcmp(field.Name, "LowerLayer") == 0 || std::strcmp(field.Name, "UpperLayer") == 0);
}

std::optional<Json> LayerToJson(std::span<const uint8_t> bytes, int64_t width) {
  // The width test comes first, as a width of 0 would divide by zero. A map 20 wide has rows of 40
  // bytes, so 600 bytes give 15 rows; a block of no bytes gives an empty list.
  if (width < 1 || bytes.size() % (2 * width) != 0) return std::nullopt;
  Json rows = Json::array();
  for (size_t at = 0; at < bytes.size(); at += 2 * width) {
    Json row = Json::array();
    for (int64_t x = 0; x < width; ++x)
      row.push_back(bytes[at + 2 * x] | bytes[at + 2 * x + 1] << 8);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<uint8_t> LayerFromJson(const Json& rows, const std::string& place) {
  std::vector<uint8_t> bytes;
  // Rows are joined end to end, so the bytes depend only on the order of the numbers.
  for (const Json& row : rows)
    for (const Json& tile : Array(row, place)) {
      // The range is checked before the cast, which would otherwise cut a larger number to its low
      // 16 bits.
      const auto number = static_cast<uint16_t>(Number(tile, place, 0, 0xFFFF));
      bytes.push_back(static_cast<uint8_t>(number));
      bytes.push_back(static_cast<uint8_t>(number >> 8));
    }
  return bytes;
}

// --- test-party equipment: one item number per slot ---

bool IsEquipment(const TCatalogBaseItem& owner, const TCatalogVarData& field) {
  return dynamic_cast<const TLcfTestPlayerItem*>(&owner) != nullptr &&
         field.Kind == ECatalogKind::None;
}

std::array<uint16_t, kEquipmentSlotCount> EquipmentOf(std::span<const uint8_t> record) {
  // A throwaway member loads the whole record, because a slot can be told only after the hooks
  // have unpacked the chunks.
  TLcfTestPlayerItem member(1);
  TByteReader reader(record);
  member.LoadFromStream(reader);
  return member.Equipment;
}

}  // namespace zenval
