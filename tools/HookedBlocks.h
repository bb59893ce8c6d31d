#pragma once

// The structured JSON forms of the blocks that records' hooks store: scripts as lines, move
// routes as commands, map layers as rows of tiles, a test-party member's equipment as one item
// number per slot. Each Is… says whether a field of a record is such a block; …ToJson gives
// nothing where the bytes do not decode into the form and back to the same bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_System.h"
#include "tools/TextJson.h"

namespace zenval {

bool IsScript(const TCatalogBaseItem& owner, const TCatalogVarData& field);
std::optional<Json> ScriptToJson(std::span<const uint8_t> bytes, const TJsonText& text);
std::vector<uint8_t> ScriptFromJson(const Json& lines, const std::string& place,
                                    const TJsonText& text);

bool IsRoute(const TCatalogBaseItem& owner, const TCatalogVarData& field);
std::optional<Json> RouteToJson(std::span<const uint8_t> bytes, const TCatalogVarData& field,
                                const TJsonText& text);
std::vector<uint8_t> RouteFromJson(const Json& commands, const TCatalogVarData& field,
                                   const std::string& place, const TJsonText& text);

bool IsLayer(const TCatalogBaseItem& owner, const TCatalogVarData& field);
std::optional<Json> LayerToJson(std::span<const uint8_t> bytes, int64_t width);
std::vector<uint8_t> LayerFromJson(const Json& rows, const std::string& place);

// The equipment chunks are the member's fields of kind None, one per slot in slot order; their
// hooks pack two slots into each chunk.
bool IsEquipment(const TCatalogBaseItem& owner, const TCatalogVarData& field);
// The slots as the member's own load unpacks them from its record's bytes.
std::array<uint16_t, kEquipmentSlotCount> EquipmentOf(std::span<const uint8_t> record);

}  // namespace zenval
