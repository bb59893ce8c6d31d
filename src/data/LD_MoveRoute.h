#pragma once

// Move routes: a character's list of movement commands, stored as one block of encoded
// commands inside its record.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zenval {

// One movement command. Four codes carry parameters; every other field stays 0 or empty.
struct TLcfMoveRouteItem {
  int32_t Code = 0;
  int32_t Value = 0;      // codes 32 and 33: a switch
  std::string Name;       // code 34: a character sheet
  int32_t Index = 0;      // code 34: the character within the sheet
  std::string SoundName;  // code 35: a sound, with the three below
  int32_t Volume = 0;
  int32_t Tempo = 0;
  int32_t Balance = 0;

  bool operator==(const TLcfMoveRouteItem&) const = default;
};

// Commands is the route; RouteSize and RouteData are its stored form as last loaded or set, and
// saving writes both from Commands. The size chunk is not trusted: RouteSize is always
// RouteData's length.
class TLcfMoveRoute final : public TCatalogBaseItem {
 public:
  TLcfMoveRoute() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  // The route becomes the given encoded commands. A command cut short is a read error that
  // leaves the route as it was.
  void SetData(std::span<const uint8_t> bytes);
  // The route becomes the commands encoded one byte per parameter (the low 8 bits of each), as
  // the set-move-route command carries them; a last command cut short is dropped.
  void SetFromParams(std::span<const int32_t> params);
  // The same codes in the same order; parameters are not compared.
  bool SameCommands(const TLcfMoveRoute& other) const;

  int32_t RouteSize{};
  std::vector<uint8_t> RouteData;
  bool Repeat{};       // start again after the last command
  bool SkipBlocked{};  // a command that cannot be carried out is skipped, not retried
  std::vector<TLcfMoveRouteItem> Commands;

 private:
  void LoadField(const TCatalogVarData& field, TByteReader& payload) override;
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
};

}  // namespace zenval
