#include "world/LGD_System.h"

#include <algorithm>
#include <sstream>

#include "audio/Cadenza.h"
#include "windows/ExFont.h"

namespace zenval {

// Member tables need the record's private slots.
struct TLcfgSystemFields {
  using S = TLcfgSystem;
  // Indexed by the value of ESystemMusic, so the order must match the enumerators and
  // kDataBaseMusics. A swapped pair would still compile, but one kind's override would then be
  // compared with another kind's database record.
  static constexpr TLcfMusic S::*Musics[kSystemMusicCount] = {
      &S::TitleMusic_, &S::BattleMusic_, &S::BattleEndMusic_, &S::InnMusic_,
      &S::BoatMusic_,  &S::ShipMusic_,   &S::AirshipMusic_,   &S::GameOverMusic_,
  };
  // The order follows ESystemSound. The first four entries are also the pinned ones, because
  // PinSound turns its slot number straight into an ESystemSound.
  static constexpr TLcfSound S::*Sounds[kSystemSoundCount] = {
      &S::CursorSound_,      &S::DecisionSound_, &S::CancelSound_,      &S::BuzzerSound_,
      &S::BattleStartSound_, &S::EscapeSound_,   &S::EnemyAttackSound_, &S::EnemyDamageSound_,
      &S::ActorDamageSound_, &S::EvasionSound_,  &S::EnemyDefeatSound_, &S::ItemSound_,
  };
  // Position is the transition kind: kind 3 is the battle-start show here and in
  // kDataBaseTransitions alike.
  static constexpr uint8_t S::*Transitions[kTransitionCount] = {
      &S::TeleportErase_,   &S::TeleportShow_,   &S::BattleStartErase_,
      &S::BattleStartShow_, &S::BattleEndErase_, &S::BattleEndShow_,
  };

  // The transitions default to kTransitionFromDataBase and not to 0, since 0 would be a stored
  // choice that hides the database's. BattleBackgroundTerrain has no entry, so Clear has to reset
  // it by hand.
  static constexpr TCatalogVarData Table[] = {
      FixedField<&S::Scene>(1, "Scene", kSceneField),
      IntField<&S::FrameCount>(11, "FrameCount", 0),
      StringField<&S::SystemGraphicName>(21, "SystemGraphicName").OmittedWhenEmpty(),
      IntField<&S::WallpaperMode>(22, "WallpaperMode", 0),
      IntField<&S::FontKind>(23, "FontKind", 0),
      IntField<&S::SwitchCount_>(31, "SwitchCount", 0),
      BlockField<&S::Switches_>(32, "Switches"),
      IntField<&S::VariableCount_>(33, "VariableCount", 0),
      BlockField<&S::Variables_>(34, "Variables"),
      IntField<&S::MessageTransparent>(41, "MessageTransparent", 0),
      IntField<&S::MessagePosition>(42, "MessagePosition", 2),
      FlagField<&S::MessageAvoidHero>(43, "MessageAvoidHero", true),
      FlagField<&S::MessageKeepsEventsMoving>(44, "MessageKeepsEventsMoving", false),
      StringField<&S::FaceName>(51, "FaceName").OmittedWhenEmpty(),
      IntField<&S::FaceIndex>(52, "FaceIndex", 0),
      IntField<&S::FaceRight>(53, "FaceRight", 0),
      FlagField<&S::FaceFlipped>(54, "FaceFlipped", false),
      FlagField<&S::EventMessage>(55, "EventMessage", false),
      FlagField<&S::MusicStopped>(61, "MusicStopped", false),
      RecordField<&S::TitleMusic_>(71, "TitleMusic"),
      RecordField<&S::BattleMusic_>(72, "BattleMusic"),
      RecordField<&S::BattleEndMusic_>(73, "BattleEndMusic"),
      RecordField<&S::InnMusic_>(74, "InnMusic"),
      RecordField<&S::CurrentMusic>(75, "CurrentMusic"),
      RecordField<&S::VehicleReturnMusic>(76, "VehicleReturnMusic"),
      RecordField<&S::BattleReturnMusic>(77, "BattleReturnMusic"),
      RecordField<&S::MemorizedMusic>(78, "MemorizedMusic"),
      RecordField<&S::BoatMusic_>(79, "BoatMusic"),
      RecordField<&S::ShipMusic_>(80, "ShipMusic"),
      RecordField<&S::AirshipMusic_>(81, "AirshipMusic"),
      RecordField<&S::GameOverMusic_>(82, "GameOverMusic"),
      RecordField<&S::CursorSound_>(91, "CursorSound"),
      RecordField<&S::DecisionSound_>(92, "DecisionSound"),
      RecordField<&S::CancelSound_>(93, "CancelSound"),
      RecordField<&S::BuzzerSound_>(94, "BuzzerSound"),
      RecordField<&S::BattleStartSound_>(95, "BattleStartSound"),
      RecordField<&S::EscapeSound_>(96, "EscapeSound"),
      RecordField<&S::EnemyAttackSound_>(97, "EnemyAttackSound"),
      RecordField<&S::EnemyDamageSound_>(98, "EnemyDamageSound"),
      RecordField<&S::ActorDamageSound_>(99, "ActorDamageSound"),
      RecordField<&S::EvasionSound_>(100, "EvasionSound"),
      RecordField<&S::EnemyDefeatSound_>(101, "EnemyDefeatSound"),
      RecordField<&S::ItemSound_>(102, "ItemSound"),
      FixedField<&S::TeleportErase_>(111, "TeleportErase", kTransitionFromDataBase),
      FixedField<&S::TeleportShow_>(112, "TeleportShow", kTransitionFromDataBase),
      FixedField<&S::BattleStartErase_>(113, "BattleStartErase", kTransitionFromDataBase),
      FixedField<&S::BattleStartShow_>(114, "BattleStartShow", kTransitionFromDataBase),
      FixedField<&S::BattleEndErase_>(115, "BattleEndErase", kTransitionFromDataBase),
      FixedField<&S::BattleEndShow_>(116, "BattleEndShow", kTransitionFromDataBase),
      FlagField<&S::TeleportAllowed>(121, "TeleportAllowed", true),
      FlagField<&S::EscapeAllowed>(122, "EscapeAllowed", true),
      FlagField<&S::SaveAllowed>(123, "SaveAllowed", true),
      FlagField<&S::MenuAllowed>(124, "MenuAllowed", true),
      StringField<&S::BattleBackgroundName>(125, "BattleBackgroundName").OmittedWhenEmpty(),
      IntField<&S::SaveCount>(131, "SaveCount", 0),
      IntField<&S::LastSaveSlot>(132, "LastSaveSlot", 1),
      FlagField<&S::BattleWaitMode>(140, "BattleWaitMode", false),
  };
  static_assert(IsFieldTable(Table));
};

namespace {

// Parallel to TLcfgSystemFields::Musics although the names differ in places: VictoryMusic at index
// 2 backs BattleEndMusic_.
constexpr TLcfMusic TLcfSystem::*kDataBaseMusics[kSystemMusicCount] = {
    &TLcfSystem::TitleMusic,   &TLcfSystem::BattleMusic,   &TLcfSystem::VictoryMusic,
    &TLcfSystem::InnMusic,     &TLcfSystem::BoatMusic,     &TLcfSystem::ShipMusic,
    &TLcfSystem::AirshipMusic, &TLcfSystem::GameOverMusic,
};
// Parallel to TLcfgSystemFields::Sounds; EnemyDeathSound at index 10 backs EnemyDefeatSound_.
constexpr TLcfSound TLcfSystem::*kDataBaseSounds[kSystemSoundCount] = {
    &TLcfSystem::CursorSound,      &TLcfSystem::DecisionSound,    &TLcfSystem::CancelSound,
    &TLcfSystem::BuzzerSound,      &TLcfSystem::BattleStartSound, &TLcfSystem::EscapeSound,
    &TLcfSystem::EnemyAttackSound, &TLcfSystem::EnemyDamageSound, &TLcfSystem::ActorDamageSound,
    &TLcfSystem::EvasionSound,     &TLcfSystem::EnemyDeathSound,  &TLcfSystem::ItemSound,
};
constexpr uint8_t TLcfSystem::*kDataBaseTransitions[kTransitionCount] = {
    &TLcfSystem::TeleportEraseTransition,    &TLcfSystem::TeleportShowTransition,
    &TLcfSystem::BattleStartEraseTransition, &TLcfSystem::BattleStartShowTransition,
    &TLcfSystem::BattleEndEraseTransition,   &TLcfSystem::BattleEndShowTransition,
};

constexpr int kFacesPerRow = 4;
// Cells below this many rows would lie beyond any sheet a picture can fill.
constexpr int32_t kMaxFaceIndex = TAuroraSheet::kMaxSide / kFaceSide * kFacesPerRow;

// A variable takes four bytes of its block.
constexpr size_t kVariableBytes = 4;

// Whether id names an entry that a write may create.
bool WritableId(int32_t id) {
  return id >= 1 && id <= kMaxSwitchVariableId;
}

// A stored count that the arrays follow: never negative, never above the cap.
int32_t BoundedCount(int32_t count) {
  // A negative count must become 0 before Loaded casts it to size_t, where it would turn into an
  // enormous size.
  return std::clamp(count, 0, kMaxSwitchVariableId);
}

}  // namespace

// Takes 64 bits so that a result too large for int32_t is bounded before it is narrowed:
// 3000000000 gives 9999999 and does not wrap to a negative number.
int32_t ClampVariable(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, kVariableMin, kVariableMax));
}

TLcfgSystem::TLcfgSystem(const TLcfSystem& database, TResourceLookup& resources,
                         IGlyphSource& glyphs)
    : DataBase_(database),
      Resources_(resources),
      Graphic_(glyphs, ResourcePictureLoader(resources), ExFontImage()) {
  Face_.SetTransparent(true);
  Face_.SetSize(kFaceSide, kFaceSide);
  // No skin is loaded and no sound pinned at this point, so constructing a record cannot fail on a
  // missing skin picture.
  Clear();
}

std::span<const TCatalogVarData> TLcfgSystem::Fields() const {
  // The table is static, so the span stays valid however long the caller keeps it.
  return TLcfgSystemFields::Table;
}

void TLcfgSystem::Clear() {
  TCatalogBaseItem::Clear();
  Switches_.clear();
  Variables_.clear();
  // An empty name is what makes SystemMusic and SystemSound fall back to the database, so each
  // name is emptied explicitly after the base class has cleared the fields.
  for (auto slot : TLcfgSystemFields::Musics) (this->*slot).Name.clear();
  for (auto slot : TLcfgSystemFields::Sounds) (this->*slot).Name.clear();
  BattleBackgroundTerrain = 0;
}

void TLcfgSystem::Reset() {
  // Comes first because the later steps read the overrides; with these emptied, the database's
  // skin and sounds are the ones loaded and pinned.
  Clear();
  ReloadSkin();
  for (size_t i = 0; i < Pinned_.size(); ++i) PinSound(i);
  LoadFace();
}

// A file can leave the counts and the blocks apart; the counts win.
void TLcfgSystem::Loaded() {
  // The getters check an id against the count alone, so the array must be exactly that long. With
  // a count of 5 and a block of 3 bytes, switches 4 and 5 are added as off; with a count of 3 and
  // 5 bytes, the last two are dropped.
  SwitchCount_ = BoundedCount(SwitchCount_);
  Switches_.resize(static_cast<size_t>(SwitchCount_));
  VariableCount_ = BoundedCount(VariableCount_);
  Variables_.resize(static_cast<size_t>(VariableCount_) * kVariableBytes);
  ReloadSkin();
  // The sounds in effect may differ from those pinned before the load.
  for (size_t i = 0; i < Pinned_.size(); ++i) PinSound(i);
  LoadFace();
}

bool TLcfgSystem::GetSwitch(int32_t id) const {
  if (id < 1 || id > SwitchCount_) return false;
  // Any byte other than 0 counts as on, which also covers values from a loaded block that
  // SetSwitch would not write.
  return Switches_[static_cast<size_t>(id - 1)] != 0;
}

void TLcfgSystem::SetSwitch(int32_t id, bool value) {
  if (!WritableId(id)) return;
  // Count and array grow together, and resize fills the gap with zeros: setting switch 7 when 3
  // are stored leaves 4 to 6 off. Writing false to a new id grows the array as well.
  if (id > SwitchCount_) {
    SwitchCount_ = id;
    Switches_.resize(static_cast<size_t>(id));
  }
  Switches_[static_cast<size_t>(id - 1)] = value ? 1 : 0;
}

int32_t TLcfgSystem::GetVariable(int32_t id) const {
  if (id < 1 || id > VariableCount_) return 0;
  const uint8_t* bytes = &Variables_[static_cast<size_t>(id - 1) * kVariableBytes];
  // The top byte is widened to uint32_t before the shift, since shifting it as an int could reach
  // the sign bit. Bytes 44, 1, 0, 0 give 44 + 256 = 300, and four bytes of 255 give -1 after the
  // cast.
  const uint32_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
  return static_cast<int32_t>(value);
}

// The value is stored as given; the limits of ClampVariable are not applied here.
void TLcfgSystem::SetVariable(int32_t id, int32_t value) {
  if (!WritableId(id)) return;
  if (id > VariableCount_) {
    VariableCount_ = id;
    Variables_.resize(static_cast<size_t>(id) * kVariableBytes);
  }
  uint8_t* bytes = &Variables_[static_cast<size_t>(id - 1) * kVariableBytes];
  // Shifting the unsigned form keeps the byte order the same on every platform and works for
  // negative values too: 300 is written as 44, 1, 0, 0.
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < kVariableBytes; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string TLcfgSystem::MusicPath(const std::string& name) {
  return Resources_.FindResource(name, TResourceFolder::Music);
}

std::string TLcfgSystem::SoundPath(const std::string& name) {
  return Resources_.FindResource(name, TResourceFolder::Sound);
}

// A request for the piece already playing only changes how it plays, unless it was stopped.
void TLcfgSystem::PlayMusic(const TLcfMusic& music, bool force) {
  if (force || MusicStopped || music.Name != CurrentMusic.Name) {
    // A piece found nowhere stops the music, as a file that fails to play does.
    if (const std::string path = music.Name != kSilenceName ? MusicPath(music.Name) : "";
        !path.empty()) {
      AudioPlayMusic(path);
      AudioFadeInMusic(music.FadeIn);
    } else {
      AudioStopMusic();
    }
  }
  AudioSetMusicVolume(music.Volume);
  AudioSetMusicTempo(music.Tempo);
  AudioSetMusicBalance(music.Balance);
  CurrentMusic.Assign(music);
  MusicStopped = false;
  if (ResyncTiming) ResyncTiming();
}

void TLcfgSystem::FadeOutMusic(int milliseconds) {
  // A second call while a fade is under way returns here, so the first fade keeps its own length.
  if (MusicStopped) return;
  AudioFadeOutMusic(milliseconds);
  MusicStopped = true;
}

void TLcfgSystem::StopMusic() {
  // Has no check of MusicStopped, since that flag is already set while a fade-out is still
  // sounding and the stop must reach the audio facade even then.
  AudioStopMusic();
  MusicStopped = true;
}

void TLcfgSystem::PlaySound(const TLcfSound& sound) {
  if (sound.Name == kSilenceName) return;
  if (const std::string path = SoundPath(sound.Name); !path.empty())
    AudioPlaySound(path, sound.Volume, sound.Tempo, sound.Balance);
}

// The enumerator indexes the table unchecked, here and in the look-ups that follow, so a kind cast
// from a number must be in range beforehand.
TLcfMusic& TLcfgSystem::MusicSlot(ESystemMusic kind) {
  return this->*TLcfgSystemFields::Musics[static_cast<size_t>(kind)];
}
const TLcfMusic& TLcfgSystem::MusicSlot(ESystemMusic kind) const {
  return this->*TLcfgSystemFields::Musics[static_cast<size_t>(kind)];
}
const TLcfMusic& TLcfgSystem::DataBaseMusic(ESystemMusic kind) const {
  return DataBase_.*kDataBaseMusics[static_cast<size_t>(kind)];
}
TLcfSound& TLcfgSystem::SoundSlot(ESystemSound kind) {
  return this->*TLcfgSystemFields::Sounds[static_cast<size_t>(kind)];
}
const TLcfSound& TLcfgSystem::SoundSlot(ESystemSound kind) const {
  return this->*TLcfgSystemFields::Sounds[static_cast<size_t>(kind)];
}
const TLcfSound& TLcfgSystem::DataBaseSound(ESystemSound kind) const {
  return DataBase_.*kDataBaseSounds[static_cast<size_t>(kind)];
}

// The result refers to the slot or the database record itself, so a later SetSystemMusic for the
// same kind can change what a held reference shows.
const TLcfMusic& TLcfgSystem::SystemMusic(ESystemMusic kind) const {
  const TLcfMusic& slot = MusicSlot(kind);
  return slot.Name.empty() ? DataBaseMusic(kind) : slot;
}

void TLcfgSystem::SetSystemMusic(ESystemMusic kind, const TLcfMusic& music) {
  TLcfMusic& slot = MusicSlot(kind);
  // Choosing the database's own music leaves no override behind, so the slot goes on following the
  // database. The name is emptied separately because it alone marks the slot as unused.
  if (music.Equals(DataBaseMusic(kind))) {
    slot.Clear();
    slot.Name.clear();
  } else {
    slot.Assign(music);
  }
}

const TLcfSound& TLcfgSystem::SystemSound(ESystemSound kind) const {
  const TLcfSound& slot = SoundSlot(kind);
  return slot.Name.empty() ? DataBaseSound(kind) : slot;
}

void TLcfgSystem::SetSystemSound(ESystemSound kind, const TLcfSound& sound) {
  TLcfSound& slot = SoundSlot(kind);
  if (sound.Equals(DataBaseSound(kind))) {
    slot.Clear();
    slot.Name.clear();
  } else {
    slot.Assign(sound);
  }
  const auto index = static_cast<size_t>(kind);
  // Must come after the slot has changed, since PinSound reads the sound in effect. Kinds from
  // BattleStart on have an index of 4 or more and are not pinned.
  if (index < Pinned_.size()) PinSound(index);
}

// Pinned slot i holds system sound i (cursor, decision, cancel, buzzer).
// A sound pinned already stays as it was read.
void TLcfgSystem::PinSound(size_t index) {
  const std::string& name = SystemSound(static_cast<ESystemSound>(index)).Name;
  // Silence never plays, so it takes no slot.
  std::string path = name == kSilenceName ? "" : SoundPath(name);
  if (path == Pinned_[index]) return;
  if (!Pinned_[index].empty()) AudioReleaseSound(Pinned_[index]);
  Pinned_[index] = std::move(path);
  if (!Pinned_[index].empty()) AudioLoadSound(Pinned_[index]);
}

void TLcfgSystem::LoadFace() {
  LoadFaceCell(Face_, Resources_, FaceName, FaceIndex);
  // LoadFaceCell has just refilled or cleared the sheet, so repeated calls do not flip the same
  // picture back and forth.
  if (FaceFlipped) Face_.MirrorHorizontal();
}

void LoadFaceCell(TAuroraSheet& sheet, TResourceLookup& resources, const std::string& name,
                  int32_t index) {
  // Comes before the early returns, so that a missing name or file leaves a cleared sheet and not
  // the previous face.
  sheet.Clear();
  if (name.empty()) return;
  const std::string path = resources.FindResource(name, TResourceFolder::FaceSet);
  if (path.empty()) return;
  const int32_t cell = std::clamp(index, 0, kMaxFaceIndex);
  // The point is the cell's top left corner in the picture: index 6 is column 2 of row 1, which
  // gives x = 96 and y = 48. The clamp above keeps a negative index from giving a negative corner.
  sheet.LoadFromFile(path, Point{cell % kFacesPerRow * kFaceSide, cell / kFacesPerRow * kFaceSide},
                     false);
}

// Does no range check; SetTransition rejects a bad kind before calling this or DataBaseTransition.
uint8_t& TLcfgSystem::TransitionSlot(int32_t kind) {
  return this->*TLcfgSystemFields::Transitions[static_cast<size_t>(kind)];
}
uint8_t TLcfgSystem::DataBaseTransition(int32_t kind) const {
  return DataBase_.*kDataBaseTransitions[static_cast<size_t>(kind)];
}

uint8_t TLcfgSystem::Transition(int32_t kind) const {
  if (kind < 0 || kind >= kTransitionCount) return 0;
  const uint8_t stored = this->*TLcfgSystemFields::Transitions[static_cast<size_t>(kind)];
  return stored == kTransitionFromDataBase ? DataBaseTransition(kind) : stored;
}

void TLcfgSystem::SetTransition(int32_t kind, uint8_t value) {
  if (kind < 0 || kind >= kTransitionCount) return;
  // A value equal to the database's is stored as the marker, so Transition returns the same number
  // either way. Passing kTransitionFromDataBase itself also drops the override.
  TransitionSlot(kind) = value == DataBaseTransition(kind) ? kTransitionFromDataBase : value;
}

void TLcfgSystem::SetSystemGraphic(const std::string& name, int32_t wallpaperMode,
                                   int32_t fontKind) {
  // The three are kept as a unit with the name as the marker. If only the font differs, the
  // database's own skin name is stored along with it, because an empty name would make the font be
  // ignored.
  const bool differs = name != DataBase_.SystemName || wallpaperMode != DataBase_.WindowStretch ||
                       fontKind != DataBase_.WindowFont;
  SystemGraphicName = differs ? name : "";
  WallpaperMode = differs ? wallpaperMode : 0;
  FontKind = differs ? fontKind : 0;
  ReloadSkin();
}

void TLcfgSystem::ReloadSkin() {
  Graphic_.LoadGraphics(SkinName(), DataBase_.System2Name, DataBase_.FrameName);
  // Any mode other than 0 becomes 1, so a stored 2 acts like 1; the font is reduced to a yes or no
  // in the same way.
  Graphic_.WallpaperMode = WallpaperModeInEffect() != 0 ? 1 : 0;
  Graphic_.SetFont(FontKindInEffect() != 0);
}

const std::string& TLcfgSystem::SkinName() const {
  return SystemGraphicName.empty() ? DataBase_.SystemName : SystemGraphicName;
}

int32_t TLcfgSystem::WallpaperModeInEffect() const {
  // Tests the name and not the mode, because 0 is a valid override: a game can choose mode 0 where
  // the database has 1.
  return SystemGraphicName.empty() ? DataBase_.WindowStretch : WallpaperMode;
}

int32_t TLcfgSystem::FontKindInEffect() const {
  return SystemGraphicName.empty() ? DataBase_.WindowFont : FontKind;
}

void TLcfgSystem::DumpState(TJsonObject& dump) const {
  dump.AddInt("scene", Scene);
  TJsonObject switches;
  for (int32_t id = 1; id <= SwitchCount_; ++id)
    if (GetSwitch(id)) switches.AddBool(std::to_string(id), true);
  dump.AddJson("switches", switches.Inline());
  TJsonObject variables;
  for (int32_t id = 1; id <= VariableCount_; ++id)
    if (const int32_t value = GetVariable(id); value != 0)
      variables.AddInt(std::to_string(id), value);
  dump.AddJson("variables", variables.Inline());
}

}  // namespace zenval
