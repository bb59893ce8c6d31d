#include "data/LD_MoveRoute.h"

#include <algorithm>

namespace zenval {

namespace {

constexpr TCatalogVarData kMoveRouteFields[] = {
    IntField<&TLcfMoveRoute::RouteSize>(11, "RouteSize", 0),
    BlockField<&TLcfMoveRoute::RouteData>(12, "RouteData"),
    FlagField<&TLcfMoveRoute::Repeat>(21, "Repeat", true),
    FlagField<&TLcfMoveRoute::SkipBlocked>(22, "SkipBlocked", false),
};
static_assert(IsFieldTable(kMoveRouteFields));

// Decoding and encoding mirror each other code by code. A command cut short is a read error.
TLcfMoveRouteItem DecodeCommand(TByteReader& reader) {
  TLcfMoveRouteItem command;
  command.Code = ReadInt(reader);
  switch (command.Code) {
    case 32:
    case 33:
      command.Value = ReadInt(reader);
      break;
    case 34:
      command.Name = ReadString(reader);
      command.Index = ReadInt(reader);
      break;
    case 35:
      command.SoundName = ReadString(reader);
      command.Volume = ReadInt(reader);
      command.Tempo = ReadInt(reader);
      command.Balance = ReadInt(reader);
      break;
  }
  return command;
}

std::vector<TLcfMoveRouteItem> DecodeCommands(TByteReader reader) {
  std::vector<TLcfMoveRouteItem> commands;
  while (!reader.AtEnd()) commands.push_back(DecodeCommand(reader));
  return commands;
}

std::vector<uint8_t> EncodeCommands(const std::vector<TLcfMoveRouteItem>& commands) {
  TByteWriter writer;
  for (const TLcfMoveRouteItem& command : commands) {
    WriteInt(writer, command.Code);
    // A code given operands here needs the same case, in the same order, in DecodeCommands;
    // otherwise its operands would be read back as codes.
    switch (command.Code) {
      case 32:
      case 33:
        WriteInt(writer, command.Value);
        break;
      case 34:
        WriteString(writer, command.Name);
        WriteInt(writer, command.Index);
        break;
      case 35:
        WriteString(writer, command.SoundName);
        WriteInt(writer, command.Volume);
        WriteInt(writer, command.Tempo);
        WriteInt(writer, command.Balance);
        break;
    }
  }
  return writer.Take();
}

}  // namespace

std::span<const TCatalogVarData> TLcfMoveRoute::Fields() const {
  return kMoveRouteFields;
}

void TLcfMoveRoute::Clear() {
  TCatalogBaseItem::Clear();
  // Commands has no entry in the field table, so it is emptied separately.
  Commands.clear();
}

void TLcfMoveRoute::SetData(std::span<const uint8_t> bytes) {
  // Decoding comes first, so that if it throws, the route keeps its previous commands, bytes and
  // size.
  Commands = DecodeCommands(TByteReader(bytes));
  RouteData.assign(bytes.begin(), bytes.end());
  RouteSize = static_cast<int32_t>(RouteData.size());
}

void TLcfMoveRoute::SetFromParams(std::span<const int32_t> params) {
  std::vector<uint8_t> bytes(params.size());
  std::ranges::transform(params, bytes.begin(),
                         [](int32_t param) { return static_cast<uint8_t>(param); });
  TByteReader reader(bytes);
  size_t complete = 0;
  try {
    while (!reader.AtEnd()) {
      DecodeCommand(reader);
      complete = reader.Position();
    }
  } catch (const EReadError&) {
  }
  SetData(std::span<const uint8_t>(bytes).first(complete));
}

bool TLcfMoveRoute::SameCommands(const TLcfMoveRoute& other) const {
  // Routes of different length are unequal, but operands are ignored: code 32 with Value 5 equals
  // code 32 with Value 9.
  return std::ranges::equal(Commands, other.Commands, {}, &TLcfMoveRouteItem::Code,
                            &TLcfMoveRouteItem::Code);
}

void TLcfMoveRoute::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  if (field.Describes(*this, &RouteData))
    SetData(payload.Rest());
  else if (!field.Describes(*this, &RouteSize))  // the bytes' own length stands
    TCatalogBaseItem::LoadField(field, payload);
}

void TLcfMoveRoute::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const bool size = field.Describes(*this, &RouteSize);
  if (!size && !field.Describes(*this, &RouteData))
    return TCatalogBaseItem::SaveField(field, writer);
  // Each of the two chunks encodes the commands for itself, so they agree without relying on
  // RouteSize or on the order of the calls. Seven encoded bytes give a size chunk holding 7, then
  // the seven bytes; an empty route passes an empty data chunk to WriteChunk and writes no size.
  const std::vector<uint8_t> encoded = EncodeCommands(Commands);
  if (!size) {
    WriteChunk(writer, field.ChunkId, encoded);
  } else if (!encoded.empty()) {  // 0 is the size's default
    TByteWriter payload;
    WriteInt(payload, static_cast<int32_t>(encoded.size()));
    WriteChunk(writer, field.ChunkId, payload.Bytes());
  }
}

}  // namespace zenval
