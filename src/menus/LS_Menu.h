#pragma once

// The main menu: the command column with the gold and the party beside it, the item and skill
// screens, the equipment and status screens, the row change, the party order, saving through
// the save screen and ending the game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/AuroraSheet.h"
#include "scenes/GameScenes.h"
#include "windows/GameWindows.h"

namespace zenval {

// What the files of the menu share.
namespace menu {
inline constexpr double kSlowFadeStep = 4;
inline constexpr int kLabelColor = 1;
inline constexpr int kMemberBlock = 58;  // one member's height in the party's windows
inline constexpr int kFaceTop = 8;
inline constexpr int32_t kVocabularyLevel = 128;
inline constexpr int32_t kVocabularyHp = 129;
inline constexpr int32_t kVocabularyMp = 130;
std::string Formatted(const char* format, int32_t value);
inline bool Confirmed(const TMultiInput& input) {
  return input.Triggered(ibDecide);
}
inline bool Cancelled(const TMultiInput& input) {
  return input.Triggered(ibCancel);
}
}  // namespace menu

class IRandom;
class TLcfgPartyInfo;
class TLcfgPlayerItem;
class TLcfgTeleportItem;
class TLcfItemItem;
class TLcfSkillItem;

// What items and skills do to the party outside battle. Each use answers whether it changed
// anything, so that the menu can refuse with the buzzer and keep the item or the MP.
class TPartyUse {
 public:
  TPartyUse(const TLcfDataBase& dataBase, TLcfgPartyInfo& party, IRandom& random)
      : DataBase_(dataBase), Party_(party), Random_(random) {}

  // An item that is used through its skill: a special item, or equipment that invokes one.
  static bool UsesSkill(const TLcfItemItem& item);
  // Medicine, a book or a seed on the member at target, or medicine for all members; false
  // when it changed nothing, so that nothing is used up.
  bool UseItem(int32_t itemId, int target) const;
  bool ApplyMedicine(const TLcfItemItem& item, TLcfgPlayerItem& actor) const;
  // The member who performs an item's skill: the highest level among those who may use the
  // item and can act, the first in party order among equals; null when none may.
  TLcfgPlayerItem* ItemSkillUser(int32_t itemId) const;
  // The skill by its scope: the user, the member at target or every member; false when it
  // changed nothing or its scope is the enemies'.
  bool UseSkill(int32_t skillId, TLcfgPlayerItem& user, int target) const;
  bool ApplySkill(int32_t skillId, TLcfgPlayerItem& user, TLcfgPlayerItem& target) const;

 private:
  const TLcfDataBase& DataBase_;
  TLcfgPartyInfo& Party_;
  IRandom& Random_;
};

// A skill's cost as the target screen shows it, ending at x 128 whatever its size.
struct TCostText {
  std::string Text;
  int X = 0;
};
TCostText SkillCostText(const TLcfSkillItem& skill, const TLcfgPlayerItem& actor);

// The faces of the party's members, loaded as a window is set up.
class TMemberFaces {
 public:
  TMemberFaces();
  void Load(TGameContext& game);
  void Draw(TAuroraBoard& board, int member, int x, int y);

 private:
  std::array<TAuroraSheet, 4> Faces_;
};

// The party beside the commands: each member's name, title, level, state, HP, MP and
// experience in a 58-pixel block, the face moved right for a member in the back row.
class TLcfMenuStatusWindow1 : public TLcfWindow {
 public:
  TLcfMenuStatusWindow1(TWindowContext& context, TGameContext& game);
  void Setup();
  void Draw(TAuroraBoard& board) override;

 private:
  TGameContext& Game;
  TMemberFaces Faces;
};

// The party as the targets of an item or a skill, with the name of what is used and what
// is left of it (the pieces held, or the cost) beside it.
class TLcfMenuStatusWindow2 : public TLcfWindow {
 public:
  TLcfMenuStatusWindow2(TWindowContext& context, TGameContext& game);
  void Setup();
  // One cursor over the whole party, or one fixed on the member at `member`.
  void CoverParty();
  void FixOn(int member);
  void Refresh() override;
  void Close() override;
  void Draw(TAuroraBoard& board) override;

  TLcfWindow NameWindow;
  TLcfWindow InfoWindow;

 private:
  TGameContext& Game;
  TMemberFaces Faces;
};

// The teleport destinations, the escape point left out, by the names of their maps.
class TLcfTeleportWindow : public TLcfWindow {
 public:
  TLcfTeleportWindow(TWindowContext& context, TGameContext& game);
  void Setup();
  void DrawItem(int x, int y, int index) override;

 private:
  TGameContext& Game;
};

class TLcfEquipWindow;

// The four parameters of the equipment screen's actor: before, and while a candidate is
// previewed, after it.
class TLcfEquipSubWindow1 : public TLcfWindow {
 public:
  TLcfEquipSubWindow1(TWindowContext& context, TLcfEquipWindow& owner);
  void Setup();
  void Refresh() override;
  void DrawParameters();

  int32_t OldAttack = 0, OldDefense = 0, OldSpirit = 0, OldAgility = 0;

 private:
  TLcfEquipWindow& Owner;
};

// The five slots of the equipment screen's actor with what each holds.
class TLcfEquipSubWindow2 : public TLcfWindow {
 public:
  TLcfEquipSubWindow2(TWindowContext& context, TLcfEquipWindow& owner);
  void Setup();
  void Refresh() override;

 private:
  TLcfEquipWindow& Owner;
};

class TLcfMenuScene;

// The equipment screen: the slots, the candidates for the slot chosen with the count held, the
// parameters they would give and the description of the piece under the cursor.
class TLcfEquipWindow : public TLcfWindow {
 public:
  TLcfEquipWindow(TWindowContext& context, TGameContext& game, TLcfMenuScene& menu);
  void Setup(int32_t actorId);
  void DrawItem(int x, int y, int index) override;
  void Refresh() override;
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;
  TLcfgPlayerItem& Actor() const;
  TGameContext& Game;

  int32_t ActorId = 0;
  TLcfHelpWindow HelpWindow;
  TLcfEquipSubWindow1 ParameterWindow;
  TLcfEquipSubWindow2 SlotWindow;
  int Slot = 0;
  std::array<int32_t, 5> SavedEquipment{};
  int PreviewIndex = -1;

 private:
  void UpdateHelp();
  void Preview();
  void PutBackSaved();
  bool SlotLocked() const;
  void UpdateSlots();
  void UpdateCandidates();

  TLcfMenuScene& Menu;
};

class TLcfStatusViewWindow;

// The pieces of the status screen: HP, MP and experience; the parameters; the equipment.
class TLcfStatusViewPart : public TLcfWindow {
 public:
  TLcfStatusViewPart(TWindowContext& context, TLcfStatusViewWindow& owner)
      : TLcfWindow(context), Owner(owner) {}
  TLcfStatusViewWindow& Owner;
};

// The status screen of one member: row, name, class, title, condition, level and face, with
// the three parts beside it.
class TLcfStatusViewWindow : public TLcfWindow {
 public:
  TLcfStatusViewWindow(TWindowContext& context, TGameContext& game, TLcfMenuScene& menu);
  void Setup(int32_t actorId);
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;
  TLcfgPlayerItem& Actor() const;

  int32_t ActorId = 0;
  TLcfStatusViewPart HpWindow;
  TLcfStatusViewPart AbilityWindow;
  TLcfStatusViewPart EquipmentWindow;

 private:
  TGameContext& Game;
  TLcfMenuScene& Menu;
  TMemberFaces Faces;
};

// The party order: members picked one by one into the new order, the last pick undone by
// Cancel, and the order confirmed or started again.
class TLcfSortWindow : public TLcfWindow {
 public:
  TLcfSortWindow(TWindowContext& context, TGameContext& game);
  void Setup();
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;

  TLcfWindow NewOrderWindow;
  TLcfWindow ConfirmWindow;
  bool Done = false;
  int PickCount = 0;
  std::array<int32_t, 4> Remaining{};   // the actor at each party position, 0 once picked
  std::array<int32_t, 4> NewOrder{};    // the actors in the order picked
  std::array<int32_t, 4> PickedFrom{};  // the party position of each pick

 private:
  void ResetPicks();
  void RefreshLists();
  void UpdateConfirm();
  void UpdatePicks();
  void DrawNames();

  TGameContext& Game;
};

// The question whether to end the game, with yes and no below it, each as wide as its texts.
class TLcfEndWindow : public TLcfWindow {
 public:
  TLcfEndWindow(TWindowContext& context, TGameContext& game);
  void Setup();
  void Close() override;
  void Update() override;
  void Draw(TAuroraBoard& board) override;

  TLcfWindow QuestionWindow;

 private:
  TGameContext& Game;
};

class TLcfMenuScene : public TLcfScene {
 public:
  // The screens of the menu.
  enum : int {
    kModeCommands = 0,
    kModeItems = 1,
    kModeItemTarget = 2,
    kModeSkills = 3,
    kModeSkillTarget = 4,
    kModeTeleport = 5,
    kModeEquipment = 6,
    kModeEnd = 7,
    kModeStatus = 8,
    kModeOrder = 9,
  };
  // The fade of a screen change.
  static constexpr double kScreenFadeStep = 20;
  // The most commands that fit the 240-pixel screen beside the end-game line.
  static constexpr int kMaxCommands = 13;

  explicit TLcfMenuScene(TGameContext& game);
  void Reset() override;
  void Update() override;
  void Draw() override;

  // The commands shown: the database's count, no more than its list holds, within
  // 0 … kMaxCommands.
  int CommandCount() const;

  bool Started = false;
  int Mode = kModeCommands;
  TLcfWindow CommandWindow;
  TLcfGoldWindow GoldWindow;
  TLcfMenuStatusWindow1 StatusWindow;
  TLcfMenuStatusWindow2 TargetWindow;
  TLcfItemWindow ItemWindow;
  TLcfSkillWindow SkillWindow;
  TLcfTeleportWindow TeleportWindow;
  TLcfEquipWindow EquipWindow;
  TLcfEndWindow EndWindow;
  int SavedItemTop = 0, SavedItemIndex = 0;
  int SavedSkillTop = 0, SavedSkillIndex = 0;
  int32_t UsedItem = 0;   // 0 while a skill is used from the skill list
  int32_t UsedSkill = 0;  // also the item's skill when an item is used through it
  TLcfStatusViewWindow StatusView;
  TLcfSortWindow SortWindow;

 private:
  // The screen changes of the menu: fade out, clear, set up, fade in.
  template <class SetUp>
  void ChangeScreen(int mode, SetUp&& setUp) {
    FadeOut(kScreenFadeStep);
    ClearToBackground();
    Mode = mode;
    setUp();
    FadeIn(kScreenFadeStep);
  }

  // The items and skills.
  TPartyUse Use() const;
  // The member chosen on the commands for the skill command.
  TLcfgPlayerItem& ChosenMember() const;
  std::vector<TListEntry> ItemEntries() const;
  void OpenItems();
  void UpdateItems();
  void OpenItemTarget();
  void ShowItemInfo();
  void UpdateItemTarget();
  void BackToItems();
  void UseItemOnTarget();
  void OpenSkills();
  void SetupSkillWindow();
  void UpdateSkills();
  void PerformSkill();
  void PayCost();
  void OpenSkillTarget();
  void ShowSkillInfo();
  void UpdateSkillTarget();
  void BackToSkills();
  void UseSkillOnTarget();
  void PlaySkillAnimationSound(const TLcfSkillItem& skill);
  void TurnSwitchOn(int32_t switchId);
  void OpenTeleport();
  void UpdateTeleport();
  void UsePoint(const TLcfgTeleportItem& point);

  // The equipment and status screens.
  void OpenEquipment();
  void UpdateEquipment();
  void OpenStatus();
  void UpdateStatus();

  void Begin();
  void ComposeCommands();
  int32_t CommandCode(int position) const;
  bool IsEnabled(int32_t code) const;
  const std::string& CommandText(int32_t code) const;
  void ClearToBackground();
  void ReturnToMain();
  void LeaveMenu(double fadeStep);

  void UpdateCommands();
  void DecideCommand();
  void DecideMember();
  void ChangeRow(int member);
  void OpenOrder();
  void UpdateOrder();
  void OpenEnd();
  void UpdateEnd();
  TLcfgPartyInfo& Party() const;
};

}  // namespace zenval
