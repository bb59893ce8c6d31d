#include "data/LD_System.h"

#include <algorithm>

namespace zenval {

namespace {

// The last argument of an integer row is the value that Clear gives the member; a balance of 50 is
// the middle between left 0 and right 100.
constexpr TCatalogVarData kMusicFields[] = {
    StringField<&TLcfMusic::Name>(1, "Name"),        IntField<&TLcfMusic::FadeIn>(2, "FadeIn", 0),
    IntField<&TLcfMusic::Volume>(3, "Volume", 100),  IntField<&TLcfMusic::Tempo>(4, "Tempo", 100),
    IntField<&TLcfMusic::Balance>(5, "Balance", 50),
};
static_assert(IsFieldTable(kMusicFields));

// The same chunk numbers as for a music, with 2 left out because a sound has no fade-in.
constexpr TCatalogVarData kSoundFields[] = {
    StringField<&TLcfSound::Name>(1, "Name"),
    IntField<&TLcfSound::Volume>(3, "Volume", 100),
    IntField<&TLcfSound::Tempo>(4, "Tempo", 100),
    IntField<&TLcfSound::Balance>(5, "Balance", 50),
};
static_assert(IsFieldTable(kSoundFields));

// Slot n is stored in chunk 11 + n, so slots 0 to 4 use chunks 11 to 15; LoadField and SaveField
// rely on this run having no gaps.
constexpr int32_t kFirstEquipmentChunk = 11;

// The equipment chunks are packed by LoadField and SaveField.
constexpr TCatalogVarData kTestPlayerFields[] = {
    IntField<&TLcfTestPlayerItem::Actor>(1, "Actor", 1),
    IntField<&TLcfTestPlayerItem::Level>(2, "Level", 1),
    NoneField(kFirstEquipmentChunk, "Weapon"),
    NoneField(kFirstEquipmentChunk + 1, "Shield"),
    NoneField(kFirstEquipmentChunk + 2, "Armor"),
    NoneField(kFirstEquipmentChunk + 3, "Helmet"),
    NoneField(kFirstEquipmentChunk + 4, "Accessory"),
};
static_assert(IsFieldTable(kTestPlayerFields));

// Rows stand in ascending chunk order, so a new row goes in by its number. The row kind follows
// the member's type: IntField for int32_t, FixedField for one-byte values, FlagField for bool. The
// counts in chunks 21 and 26 are stored apart from their blocks in 22 and 27, and the two need not
// agree.
constexpr TCatalogVarData kSystemFields[] = {
    IntField<&TLcfSystem::Unused10>(10, "Unused10", 2000),
    StringField<&TLcfSystem::BoatName>(11, "BoatName").OmittedWhenEmpty(),
    StringField<&TLcfSystem::ShipName>(12, "ShipName").OmittedWhenEmpty(),
    StringField<&TLcfSystem::AirshipName>(13, "AirshipName").OmittedWhenEmpty(),
    IntField<&TLcfSystem::BoatIndex>(14, "BoatIndex", 0),
    IntField<&TLcfSystem::ShipIndex>(15, "ShipIndex", 0),
    IntField<&TLcfSystem::AirshipIndex>(16, "AirshipIndex", 0),
    StringField<&TLcfSystem::TitleName>(17, "TitleName").OmittedWhenEmpty(),
    StringField<&TLcfSystem::GameOverName>(18, "GameOverName").OmittedWhenEmpty(),
    StringField<&TLcfSystem::SystemName>(19, "SystemName").OmittedWhenEmpty(),
    StringField<&TLcfSystem::System2Name>(20, "System2Name").OmittedWhenEmpty(),
    IntField<&TLcfSystem::PartySize>(21, "PartySize", 1),
    BlockField<&TLcfSystem::PartyMembers>(22, "PartyMembers"),
    IntField<&TLcfSystem::MenuCommandCount>(26, "MenuCommandCount", 1),
    BlockField<&TLcfSystem::MenuCommands>(27, "MenuCommands"),
    RecordField<&TLcfSystem::TitleMusic>(31, "TitleMusic"),
    RecordField<&TLcfSystem::BattleMusic>(32, "BattleMusic"),
    RecordField<&TLcfSystem::VictoryMusic>(33, "VictoryMusic"),
    RecordField<&TLcfSystem::InnMusic>(34, "InnMusic"),
    RecordField<&TLcfSystem::BoatMusic>(35, "BoatMusic"),
    RecordField<&TLcfSystem::ShipMusic>(36, "ShipMusic"),
    RecordField<&TLcfSystem::AirshipMusic>(37, "AirshipMusic"),
    RecordField<&TLcfSystem::GameOverMusic>(38, "GameOverMusic"),
    RecordField<&TLcfSystem::CursorSound>(41, "CursorSound"),
    RecordField<&TLcfSystem::DecisionSound>(42, "DecisionSound"),
    RecordField<&TLcfSystem::CancelSound>(43, "CancelSound"),
    RecordField<&TLcfSystem::BuzzerSound>(44, "BuzzerSound"),
    RecordField<&TLcfSystem::BattleStartSound>(45, "BattleStartSound"),
    RecordField<&TLcfSystem::EscapeSound>(46, "EscapeSound"),
    RecordField<&TLcfSystem::EnemyAttackSound>(47, "EnemyAttackSound"),
    RecordField<&TLcfSystem::EnemyDamageSound>(48, "EnemyDamageSound"),
    RecordField<&TLcfSystem::ActorDamageSound>(49, "ActorDamageSound"),
    RecordField<&TLcfSystem::EvasionSound>(50, "EvasionSound"),
    RecordField<&TLcfSystem::EnemyDeathSound>(51, "EnemyDeathSound"),
    RecordField<&TLcfSystem::ItemSound>(52, "ItemSound"),
    FixedField<&TLcfSystem::TeleportEraseTransition>(61, "TeleportEraseTransition", 0),
    FixedField<&TLcfSystem::TeleportShowTransition>(62, "TeleportShowTransition", 0),
    FixedField<&TLcfSystem::BattleStartEraseTransition>(63, "BattleStartEraseTransition", 0),
    FixedField<&TLcfSystem::BattleStartShowTransition>(64, "BattleStartShowTransition", 0),
    FixedField<&TLcfSystem::BattleEndEraseTransition>(65, "BattleEndEraseTransition", 0),
    FixedField<&TLcfSystem::BattleEndShowTransition>(66, "BattleEndShowTransition", 0),
    IntField<&TLcfSystem::WindowStretch>(71, "WindowStretch", 0),
    IntField<&TLcfSystem::WindowFont>(72, "WindowFont", 0),
    IntField<&TLcfSystem::Unused81>(81, "Unused81", 1),
    FixedField<&TLcfSystem::Unused82>(82, "Unused82", 1),
    StringField<&TLcfSystem::TestBackdrop>(84, "TestBackdrop").OmittedWhenEmpty(),
    ListField<&TLcfSystem::TestParty>(85, "TestParty"),
    IntField<&TLcfSystem::SaveCount>(91, "SaveCount", 0),
    IntField<&TLcfSystem::Unused94>(94, "Unused94", 1),
    IntField<&TLcfSystem::Unused95>(95, "Unused95", 0),
    IntField<&TLcfSystem::Unused96>(96, "Unused96", 0),
    IntField<&TLcfSystem::EquipByClass>(97, "EquipByClass", 0),
    IntField<&TLcfSystem::Unused98>(98, "Unused98", 0),
    IntField<&TLcfSystem::UseFrame>(99, "UseFrame", 0),
    StringField<&TLcfSystem::FrameName>(100, "FrameName").OmittedWhenEmpty(),
    FlagField<&TLcfSystem::BattleFacingFlag>(101, "BattleFacingFlag", false),
};
static_assert(IsFieldTable(kSystemFields));

// Entry index of a block of 16-bit little-endian entries, of which count are in use; 0 outside
// the entries that both the count and the block hold.
int32_t Entry16(const std::vector<uint8_t>& block, int32_t count, int32_t index) {
  // The signed type keeps a negative count negative, which yields no entries, and an odd last byte
  // is not counted. A count of 4 with a block of 5 bytes gives min(4, 2) = 2 entries.
  const int64_t entries = std::min<int64_t>(count, static_cast<int64_t>(block.size() / 2));
  if (index < 0 || index >= entries) return 0;
  const size_t at = static_cast<size_t>(index) * 2;
  // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
  return block[at] | block[at + 1] << 8;
}

}  // namespace

void TLcfSoundBase::Clear() {
  TCatalogBaseItem::Clear();
  // Must follow the base Clear, which resets the table's members, Name among them.
  Name = kSilenceName;
}

bool TLcfSoundBase::SameSound(const TLcfSoundBase& other) const {
  return Name == other.Name && Volume == other.Volume && Tempo == other.Tempo &&
         Balance == other.Balance;
}

std::span<const TCatalogVarData> TLcfMusic::Fields() const {
  return kMusicFields;
}

bool TLcfMusic::Equals(const TLcfMusic& other) const {
  return SameSound(other) && FadeIn == other.FadeIn;
}

std::span<const TCatalogVarData> TLcfSound::Fields() const {
  return kSoundFields;
}

bool TLcfSound::Equals(const TLcfSound& other) const {
  return SameSound(other);
}

std::span<const TCatalogVarData> TLcfTestPlayerItem::Fields() const {
  return kTestPlayerFields;
}

void TLcfTestPlayerItem::Clear() {
  TCatalogItem::Clear();
  // The equipment rows name no member, so the base Clear cannot reset the slots.
  Equipment.fill(0);
}

int32_t TLcfTestPlayerItem::EquipmentOf(int32_t slot) const {
  return slot >= 0 && slot < kEquipmentSlotCount ? Equipment[slot] : 0;
}

// A later chunk for the next slot replaces the high half that this one put there. A chunk cut
// short inside its Int leaves both slots as they were, like any other integer chunk.
void TLcfTestPlayerItem::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  const int32_t slot = field.ChunkId - kFirstEquipmentChunk;
  if (slot < 0 || slot >= kEquipmentSlotCount) return TCatalogItem::LoadField(field, payload);
  const std::optional<int32_t> value = TryReadInt(payload);
  if (!value) return;
  const auto packed = static_cast<uint32_t>(*value);
  Equipment[slot] = static_cast<uint16_t>(packed);
  if (slot + 1 < kEquipmentSlotCount) Equipment[slot + 1] = static_cast<uint16_t>(packed >> 16);
}

// The last slot is stored alone.
void TLcfTestPlayerItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const int32_t slot = field.ChunkId - kFirstEquipmentChunk;
  if (slot < 0 || slot >= kEquipmentSlotCount) return TCatalogItem::SaveField(field, writer);
  // The next slot is written twice, here as the high half and again as the low half of its own
  // chunk, so loading in chunk order ends with the same value.
  const uint32_t next = slot + 1 < kEquipmentSlotCount ? Equipment[slot + 1] : 0;
  const uint32_t packed = Equipment[slot] | next << 16;
  // Left out when both halves are 0, since a cleared item already holds 0 there. An empty slot
  // followed by item 9 still writes its chunk, with 9 * 65536 = 589824.
  if (packed == 0) return;
  TByteWriter payload;
  WriteInt(payload, static_cast<int32_t>(packed));
  WriteChunk(writer, field.ChunkId, payload.Bytes());
}

std::span<const TCatalogVarData> TLcfSystem::Fields() const {
  return kSystemFields;
}

void TLcfSystem::Clear() {
  TCatalogBaseItem::Clear();
  // Two bytes make one entry, and the table's default of 1 for both counts puts just that entry in
  // use: PartyMember(0) is then 1 and PartyMember(1) is 0.
  PartyMembers = {1, 0};
  MenuCommands = {0, 0};
}

int32_t TLcfSystem::PartyMember(int32_t index) const {
  return Entry16(PartyMembers, PartySize, index);
}

int32_t TLcfSystem::MenuCommand(int32_t index) const {
  return Entry16(MenuCommands, MenuCommandCount, index);
}

}  // namespace zenval
