#include "world/LS_Field.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "audio/Cadenza.h"
#include "data/LD_ChipSet.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/Keys.h"
#include "scenes/SceneNumber.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// The transition slots of the game-system state.
constexpr int32_t kTeleportErase = 0;
constexpr int32_t kTeleportShow = 1;
constexpr int32_t kBattleStartErase = 2;
// The transition that leaves the screen as it is.
constexpr uint8_t kNoTransition = 20;
constexpr int32_t kBattleEndShow = 5;
constexpr double kGameOverFadeStep = 3;
constexpr int kInnMusicFadeMs = 800;
constexpr double kInnFadeStep = 3;
constexpr int kInnMaxFrames = 600;
constexpr int kMessageCloseFrames = 60;

bool IsAbove(int32_t passage) {
  return (passage & kPassageAbove) != 0;
}

// The tiles of a cell that are drawn above the characters, or those drawn below them.
TCellTilesAt LayerTiles(const TLcfgMap& map, bool above) {
  return [&map, above](int32_t column, int32_t row) {
    TCellTiles cell;
    const TLcfChipSetItem* chips = map.ChipSet();
    if (chips == nullptr) return cell;
    const int32_t lower = map.LowerTile(column, row);
    const int32_t upper = map.UpperTile(column, row);
    if (lower >= 0 && IsAbove(chips->LowerPassageOf(lower)) == above) cell.Lower = lower;
    if (upper >= 0 && IsAbove(chips->UpperPassageOf(upper)) == above) cell.Upper = upper;
    return cell;
  };
}

// The visible timers in the top corners, or in the bottom ones while a message shows at the
// top.
void DrawTimers(TAuroraBoard& board, const TLcfgPartyInfo& party, const TLcfMessageWindow& message,
                TLcfSystemGraphic& skin) {
  const int y = message.IsVisible() && message.Position == 0 ? 220 : 4;
  if (party.Timer1Visible) skin.DrawTimer(board, 4, y, party.Timer1Frames);
  if (party.Timer2Visible) skin.DrawTimer(board, 276, y, party.Timer2Frames);
}

}  // namespace

TLcfFieldScene::TLcfFieldScene(TGameContext& game) : TLcfScene(game) {
  TFieldMap& characters = Game.SaveData.Characters;
  characters.Input = &Game.Input;
  characters.MessageWindow = &Game.MessageWindow;
  characters.TestPlay = Game.Startup.TestPlay;
  characters.StartBattle = [this](int32_t troop) { StartBattle(troop); };
}

void TLcfFieldScene::StartBattle(int32_t) {
  TLcfgSystem& system = Game.System;
  Game.SaveData.Hero.ResetPattern();
  ShowFrame();
  Flash();
  EraseScreen(system.Transition(kBattleStartErase));
  ShowScreen(system.Transition(kBattleEndShow));
}

void TLcfFieldScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  ForceDraw = false;
  TeleportPending = false;
}

void TLcfFieldScene::RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction) {
  if (map <= 0) throw std::runtime_error(kInvalidMapMessage);
  TeleportPending = true;
  TeleportMap = map;
  TeleportX = x;
  TeleportY = y;
  TeleportDirection = direction;
}

// One request a frame: a script that asks again on every step cannot keep the frame from
// ending.
void TLcfFieldScene::DoTeleport() {
  TLcfgParty& hero = Game.SaveData.Hero;
  if (!TeleportPending || hero.Leaving) return;
  Game.MessageWindow.Close();
  const uint8_t erase = Game.System.Transition(kTeleportErase);
  if (erase != kNoTransition) {
    hero.ResetPattern();
    EraseScreen(erase);
  }
  TeleportPending = false;
  const int32_t from = hero.MapId;
  hero.Place(TeleportMap, TeleportX, TeleportY);
  // A destination off the map (a script's variables) is brought onto it.
  const TLcfgMap& map = Game.SaveData.Map;
  if (const int32_t x = map.BoundX(hero.X), y = map.BoundY(hero.Y); x != hero.X || y != hero.Y)
    hero.Place(hero.MapId, x, y);
  if (hero.MapId != from) Game.SaveData.Screen.ClearScreenFlash();
  if (TeleportDirection >= 1 && TeleportDirection <= 4)
    hero.Direction = static_cast<uint8_t>(TeleportDirection - 1);
  hero.UpdateFacing();
  Game.SaveData.Characters.RefreshCharacters();
  if (erase != kNoTransition) ShowScreen(Game.System.Transition(kTeleportShow));
}

void TLcfFieldScene::InnRest() {
  TLcfgSystem& system = Game.System;
  TLcfMusic before;
  before.Assign(system.CurrentMusic);
  system.FadeOutMusic(kInnMusicFadeMs);
  Game.MessageWindow.Close();
  Game.SaveData.Hero.ResetPattern();
  FadeOut(kInnFadeStep);
  system.PlayMusic(system.SystemMusic(ESystemMusic::Inn), false);
  TLcfgPartyInfo& party = Game.SaveData.Party;
  for (int32_t i = 0; i < party.MemberCount(); ++i)
    if (TLcfgPlayerItem* member = party.Member(i)) member->FullRecovery();
  for (int frame = 0; frame < kInnMaxFrames && AudioIsMusicPlaying() && !AudioHasMusicLooped();
       ++frame)
    ShowFrame();
  system.PlayMusic(before, false);
  FadeIn(kInnFadeStep);
}

void TLcfFieldScene::GameOver() {
  Game.System.PlayMusic(Game.System.SystemMusic(ESystemMusic::GameOver), false);
  FadeOut(kGameOverFadeStep);
  Game.System.Scene = kSceneGameOver;
}

void TLcfFieldScene::CheckGameOver() {
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  if (party.MemberCount() == 0) return;
  for (int32_t i = 0; i < party.MemberCount(); ++i)
    if (party.Member(i)->CanAct()) return;
  if (Game.System.Scene == kSceneField) {
    TLcfMessageWindow& window = Game.MessageWindow;
    window.StartClose();
    // The closing takes a few frames; the bound only guards against a window that never ends.
    for (int frame = 0; frame < kMessageCloseFrames && window.IsVisible(); ++frame) {
      window.Update();
      ShowFrame();
    }
  }
  GameOver();
}

void TLcfFieldScene::Update() {
  TLcfgSystem& system = Game.System;
  TLcfgSaveData& state = Game.SaveData;
  TFieldMap& characters = state.Characters;
  if (!Started) {
    // What the menu, a battle, the debug screen or a load changed shows on the first frame.
    characters.RefreshPages();
    FadeIn(kFadeStep);
    Started = true;
  }
  const uint8_t scene = system.Scene;
  characters.ClearUpdated();
  state.CommonEvents.ParallelSteps();
  characters.UpdateCharacters();
  Game.MessageWindow.Update();
  Game.SaveData.Party.UpdateTimers();
  Game.SaveData.Screen.Update();
  // The pictures take their turn here when they come, then the foreground interpreter, then
  // the panorama.
  if (ForegroundStep) ForegroundStep();
  Game.SaveData.Map.Panorama().Update();
  DoTeleport();
  if (system.Scene != scene) {
    FadeOut(kFadeStep);
    Started = false;
  } else if (Game.Startup.TestPlay && Game.Input.KeyHeld(vk::F9)) {
    system.Scene = kSceneDebug;
  }
}

void TLcfFieldScene::Draw() {
  ForceDraw = false;
  TAuroraBoard& board = Display.Board();
  board.Clear();
  DrawFieldMap(board, Game.SaveData, Game.System.FrameCount);
  Game.MessageWindow.Draw(board);
  DrawTimers(board, Game.SaveData.Party, Game.MessageWindow, Game.System.Graphic());
}

void DrawFieldMap(TAuroraBoard& board, TLcfgSaveData& state, int64_t tick) {
  TLcfgMap& map = state.Map;
  if (map.MapId() <= 0) return;
  // The display position is never negative: pixels are a plain division.
  const int viewX = map.DisplayX / 16;
  const int viewY = map.DisplayY / 16;
  // Every sheet of the map takes the screen's tone and flash.
  const TLcfgScreen& screen = state.Screen;
  screen.ColorSheet(map.ChipSetGraphic().Sheet().ColorControl2());
  screen.ColorSheet(map.Panorama().ScreenColors());
  // The panorama shows through the cells the lower layer leaves open.
  map.Panorama().Draw(board);
  map.BelowLayer().Draw(board, map.ChipSetGraphic(), LayerTiles(map, false), viewX, viewY, tick);
  TCharacterCanvas canvas{.Board = board,
                          .ChipSet = map.ChipSetGraphic(),
                          .CharSets = map.CharSets(),
                          .ToneRed = screen.ToneRedNow(),
                          .ToneGreen = screen.ToneGreenNow(),
                          .ToneBlue = screen.ToneBlueNow(),
                          .ToneSaturation = screen.ToneSaturationNow(),
                          .FlashRed = screen.FlashRed,
                          .FlashGreen = screen.FlashGreen,
                          .FlashBlue = screen.FlashBlue,
                          .FlashLevel = screen.FlashStrengthNow(),
                          .FrameCount = tick};
  // Below the hero, at its level, and above it: each layer by screen y, top first, at equal y
  // the hero after the events, then by screen x. Tiles marked as above cover the first two.
  std::array<std::vector<TLcfgCharacter*>, 3> layers;
  for (size_t i = 0; i < map.Events.Count(); ++i) {
    TLcfgCharacter* event = map.Events.ItemAt(i);
    layers[std::min<size_t>(event->Layer, 2)].push_back(event);
  }
  layers[1].push_back(&state.Hero);
  for (auto& layer : layers) {
    std::ranges::stable_sort(layer, {}, [&state](TLcfgCharacter* c) {
      return std::tuple(c->ScreenY(), c == &state.Hero, c->ScreenX());
    });
  }
  for (TLcfgCharacter* character : layers[0]) character->Draw(canvas);
  for (TLcfgCharacter* character : layers[1]) character->Draw(canvas);
  map.AboveLayer().Draw(board, map.ChipSetGraphic(), LayerTiles(map, true), viewX, viewY, tick);
  for (TLcfgCharacter* character : layers[2]) character->Draw(canvas);
}

}  // namespace zenval
