#pragma once

// The game-system state: the scene, the frame count, switches and variables, the message and
// face settings, the music now playing and the game's overrides of the database's system
// music, sounds, transitions and skin. It is the one path through which game code plays music
// and sounds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/JsonObject.h"
#include "data/Catalog.h"
#include "data/LD_System.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraSheet.h"
#include "platform/GlyphSource.h"
#include "scenes/SceneNumber.h"
#include "windows/GR_System.h"

namespace zenval {

// Ids come from scripts and variables; beyond this many entries writes are ignored, so that
// no script can make the arrays take gigabytes.
inline constexpr int32_t kMaxSwitchVariableId = 1000000;
// The interpreter keeps its results within these.
inline constexpr int32_t kVariableMin = -9999999;
inline constexpr int32_t kVariableMax = 9999999;
int32_t ClampVariable(int64_t value);

// Teleport erase, teleport show, battle-start erase and show, battle-end erase and show.
inline constexpr int32_t kTransitionCount = 6;
// A transition slot holding this uses the database's.
inline constexpr uint8_t kTransitionFromDataBase = 255;

class TLcfgSystem final : public TCatalogBaseItem {
 public:
  // database, resources and glyphs outlive the record.
  TLcfgSystem(const TLcfSystem& database, TResourceLookup& resources, IGlyphSource& glyphs);
  std::span<const TCatalogVarData> Fields() const override;
  // The defaults of a new game; pins nothing (a load clears too).
  void Clear() override;
  // Clear, then the skin reloaded (errors pass on), the cursor, decision, cancel and buzzer
  // sounds pinned in the audio facade (what this record pinned before and no longer needs is
  // released first) and the face loaded. A load does the same after its chunks. A skin or a
  // sound that is in effect already is not read again.
  void Reset();

  // Switches and variables, 1-based; off / 0 outside what is stored.
  bool GetSwitch(int32_t id) const;
  // Ignored below 1 and above kMaxSwitchVariableId; grows the array to id.
  void SetSwitch(int32_t id, bool value);
  int32_t GetVariable(int32_t id) const;
  void SetVariable(int32_t id, int32_t value);
  int32_t SwitchCount() const { return SwitchCount_; }
  int32_t VariableCount() const { return VariableCount_; }

  void PlayMusic(const TLcfMusic& music, bool force);
  void FadeOutMusic(int milliseconds);
  void StopMusic();
  void PlaySound(const TLcfSound& sound);
  // The file for the name; empty when the look-up finds none, which it never does for a name
  // that would leave the game's folders (absolute or with a ".." component).
  std::string MusicPath(const std::string& name);
  std::string SoundPath(const std::string& name);

  // The override when its name is set, else the database's; kind is one of the enumerators.
  const TLcfMusic& SystemMusic(ESystemMusic kind) const;
  // Stores a copy, or empties the override when music equals the database's in every field.
  void SetSystemMusic(ESystemMusic kind, const TLcfMusic& music);
  const TLcfSound& SystemSound(ESystemSound kind) const;
  // As SetSystemMusic; the cursor, decision, cancel and buzzer sounds stay pinned.
  void SetSystemSound(ESystemSound kind, const TLcfSound& sound);
  // The stored byte unless it is kTransitionFromDataBase; kind outside 0…5 gives 0.
  uint8_t Transition(int32_t kind) const;
  void SetTransition(int32_t kind, uint8_t value);

  // Stores the three as the override when any differs from the database's, else clears it;
  // then reloads the skin.
  void SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t fontKind);
  // The skin name, wallpaper mode and font in effect.
  const std::string& SkinName() const;
  int32_t WallpaperModeInEffect() const;
  int32_t FontKindInEffect() const;
  bool FaceVisible() const { return !FaceName.empty() && EventMessage; }
  // The cell FaceIndex of the picture FaceName into the face sheet, mirrored when FaceFlipped;
  // a cleared sheet when the name is empty or the picture cannot be read.
  void LoadFace();
  const TAuroraSheet& Face() const { return Face_; }
  TAuroraSheet& Face() { return Face_; }
  // The window skin and text renderer every window draws with.
  TLcfSystemGraphic& Graphic() { return Graphic_; }
  // "scene", then "switches" (those on: {"1": true, …}) and "variables" (those not 0:
  // {"3": 42, …}), in ascending id.
  void DumpState(TJsonObject& dump) const;

  // Called after music starts, since opening a file may take longer than a frame.
  std::function<void()> ResyncTiming;

  uint8_t Scene = kSceneField;  // any other value selects no scene
  int32_t FrameCount = 0;       // loop passes since the last restart
  std::string SystemGraphicName;
  int32_t WallpaperMode = 0;
  int32_t FontKind = 0;
  int32_t MessageTransparent = 0;
  int32_t MessagePosition = 2;  // 0 top, 1 middle, 2 bottom
  bool MessageAvoidHero = true;
  bool MessageKeepsEventsMoving = false;
  std::string FaceName;
  int32_t FaceIndex = 0;
  int32_t FaceRight = 0;
  bool FaceFlipped = false;
  bool EventMessage = false;
  bool MusicStopped = false;
  TLcfMusic CurrentMusic;
  TLcfMusic VehicleReturnMusic;
  TLcfMusic BattleReturnMusic;
  TLcfMusic MemorizedMusic;
  bool TeleportAllowed = true;
  bool EscapeAllowed = true;
  bool SaveAllowed = true;
  bool MenuAllowed = true;
  std::string BattleBackgroundName;
  int32_t BattleBackgroundTerrain = 0;  // not saved
  int32_t SaveCount = 0;
  int32_t LastSaveSlot = 1;
  bool BattleWaitMode = false;

 protected:
  void Loaded() override;

 private:
  friend struct TLcfgSystemFields;
  // The override and the database's record of a slot.
  TLcfMusic& MusicSlot(ESystemMusic kind);
  const TLcfMusic& MusicSlot(ESystemMusic kind) const;
  const TLcfMusic& DataBaseMusic(ESystemMusic kind) const;
  TLcfSound& SoundSlot(ESystemSound kind);
  const TLcfSound& SoundSlot(ESystemSound kind) const;
  const TLcfSound& DataBaseSound(ESystemSound kind) const;
  uint8_t& TransitionSlot(int32_t kind);
  uint8_t DataBaseTransition(int32_t kind) const;
  // The skin in effect, the database's second skin and frame, wallpaper mode and font.
  void ReloadSkin();
  // Pins the file of the sound in effect in pinned slot index, releasing what it held.
  void PinSound(size_t index);

  const TLcfSystem& DataBase_;
  TResourceLookup& Resources_;
  TAuroraSheet Face_;
  TLcfSystemGraphic Graphic_;
  int32_t SwitchCount_ = 0;
  std::vector<uint8_t> Switches_;  // one byte each, 0 or 1
  int32_t VariableCount_ = 0;
  std::vector<uint8_t> Variables_;  // four bytes each, little-endian
  // Override slots; an empty name (a transition of kTransitionFromDataBase) uses the
  // database's.
  TLcfMusic TitleMusic_, BattleMusic_, BattleEndMusic_, InnMusic_;
  TLcfMusic BoatMusic_, ShipMusic_, AirshipMusic_, GameOverMusic_;
  TLcfSound CursorSound_, DecisionSound_, CancelSound_, BuzzerSound_, BattleStartSound_,
      EscapeSound_, EnemyAttackSound_, EnemyDamageSound_, ActorDamageSound_, EvasionSound_,
      EnemyDefeatSound_, ItemSound_;
  uint8_t TeleportErase_ = 0, TeleportShow_ = 0, BattleStartErase_ = 0, BattleStartShow_ = 0,
          BattleEndErase_ = 0, BattleEndShow_ = 0;
  // The files this record pinned in the audio facade, so that it releases exactly those.
  std::array<std::string, 4> Pinned_;
};

// Faces are square cells of this side, four to a row of a "FaceSet" picture.
inline constexpr int kFaceSide = 48;
// Cell `index` of the face picture `name` into `sheet` (kFaceSide square, from the picture's
// palette); the index is bounded to the cells a picture can hold. A cleared sheet when the
// name is empty or the picture cannot be found or read.
void LoadFaceCell(TAuroraSheet& sheet, TResourceLookup& resources, const std::string& name,
                  int32_t index);

}  // namespace zenval
