#pragma once

// The command handlers, one free function per command, defined in the files of their subject
// (LGD_Scripter_Flow.cpp, LGD_Scripter_Data.cpp …) and listed in LGD_Scripter.cpp's table.
// A handler runs after LineIndex has moved past its line; it fetches the frame anew after
// every call into the world, which may have reset the interpreter.

#include "interpreter/LGD_Scripter.h"

namespace zenval::script_commands {

using TRun = TLcfgBaseScripterRun;
using TLine = TLcfEventScriptLine;

// Flow: ends, calls, branches, loops, labels, waits and key input.
void EndOfScript(TRun& run, const TLine& line);
void CallCommonEvent(TRun& run, const TLine& line);
void Wait(TRun& run, const TLine& line);
void KeyInput(TRun& run, const TLine& line);
void ConditionalBranch(TRun& run, const TLine& line);
void ElseBranch(TRun& run, const TLine& line);
void JumpToLabel(TRun& run, const TLine& line);
void LoopEnd(TRun& run, const TLine& line);
void BreakLoop(TRun& run, const TLine& line);
void EndEventProcessing(TRun& run, const TLine& line);
void EraseEvent(TRun& run, const TLine& line);
void CallEvent(TRun& run, const TLine& line);
void Comment(TRun& run, const TLine& line);

// A case line at the branch's indent: entered when the branch byte holds value, which then
// becomes "taken", else skipped to the next line of that indent.
void EnterCaseIf(TRun& run, const TLine& line, uint8_t value);

// Messages: the message with the choices or number input joined to it, the options, the face.
void ShowMessage(TRun& run, const TLine& line);
void MessageOptions(TRun& run, const TLine& line);
void SelectFace(TRun& run, const TLine& line);
void ShowChoices(TRun& run, const TLine& line);
void ChoiceCase(TRun& run, const TLine& line);
void InputNumber(TRun& run, const TLine& line);

// Data: switches, variables, timers, gold and items.
void ControlSwitches(TRun& run, const TLine& line);
void ControlVariables(TRun& run, const TLine& line);
void ControlTimer(TRun& run, const TLine& line);
void ChangeGold(TRun& run, const TLine& line);
void ChangeItems(TRun& run, const TLine& line);

// System: the system settings, the calls of other scenes, music and sounds.
void ChangeVehicleGraphic(TRun& run, const TLine& line);
void ChangeSystemMusic(TRun& run, const TLine& line);
void ChangeSystemSound(TRun& run, const TLine& line);
void ChangeSystemGraphic(TRun& run, const TLine& line);
void ChangeScreenTransition(TRun& run, const TLine& line);
void AllowTeleport(TRun& run, const TLine& line);
void AllowEscape(TRun& run, const TLine& line);
void AllowSaving(TRun& run, const TLine& line);
void AllowMainMenu(TRun& run, const TLine& line);
void OpenSaveScreen(TRun& run, const TLine& line);
void OpenMainMenu(TRun& run, const TLine& line);
void GameOver(TRun& run, const TLine& line);
void ReturnToTitle(TRun& run, const TLine& line);
void PlayMusic(TRun& run, const TLine& line);
void FadeOutMusic(TRun& run, const TLine& line);
void MemorizeMusic(TRun& run, const TLine& line);
void PlayMemorizedMusic(TRun& run, const TLine& line);
void PlaySound(TRun& run, const TLine& line);

// Party and actors: members, experience, levels, parameters, skills, equipment, HP, MP, states,
// recovery, simulated attacks, class, battle commands, names, titles, graphics and faces.
void ChangeParty(TRun& run, const TLine& line);
void ChangeExperience(TRun& run, const TLine& line);
void ChangeLevel(TRun& run, const TLine& line);
void ChangeParameters(TRun& run, const TLine& line);
void ChangeSkills(TRun& run, const TLine& line);
void ChangeEquipment(TRun& run, const TLine& line);
void ChangeHp(TRun& run, const TLine& line);
void ChangeMp(TRun& run, const TLine& line);
void ChangeState(TRun& run, const TLine& line);
void FullRecovery(TRun& run, const TLine& line);
void SimulatedAttack(TRun& run, const TLine& line);
void ChangeClass(TRun& run, const TLine& line);
void ChangeBattleCommands(TRun& run, const TLine& line);
void ChangeActorName(TRun& run, const TLine& line);
void ChangeActorTitle(TRun& run, const TLine& line);
void ChangeActorGraphic(TRun& run, const TLine& line);
void ChangeActorFace(TRun& run, const TLine& line);

// Map and characters: teleports, positions, tiles, routes, the view and the map's settings.
void Teleport(TRun& run, const TLine& line);
void MemorizePosition(TRun& run, const TLine& line);
void TeleportToMemorizedPosition(TRun& run, const TLine& line);
void SetVehiclePosition(TRun& run, const TLine& line);
void SetEventPosition(TRun& run, const TLine& line);
void SwapEventPositions(TRun& run, const TLine& line);
void GetTerrainId(TRun& run, const TLine& line);
void GetEventId(TRun& run, const TLine& line);
void HeroTransparency(TRun& run, const TLine& line);
void FlashCharacter(TRun& run, const TLine& line);
void SetMoveRoute(TRun& run, const TLine& line);
void WaitForAllMovement(TRun& run, const TLine& line);
void CancelAllMovement(TRun& run, const TLine& line);
void ScrollMap(TRun& run, const TLine& line);
void ChangeChipSet(TRun& run, const TLine& line);
void ChangeEncounterSteps(TRun& run, const TLine& line);
void SubstituteTile(TRun& run, const TLine& line);
void SetOrRemoveTeleportPoint(TRun& run, const TLine& line);
void SetEscapePoint(TRun& run, const TLine& line);

// Whether a conditional branch's condition holds.
bool ConditionHolds(TRun& run, const TLine& line);

// The number that two parameters give: p[kind] = 0 the constant p[kind + 1], 1 the variable
// p[kind + 1], anything else 0.
int32_t NumberOperand(TRun& run, const TLine& line, size_t kind);
// The character a script names (10005 "this event"); a map event that is missing raises the
// event table's message, a vehicle that the map lacks gives null.
TLcfgCharacter* CharacterOf(TRun& run, int32_t ref);

}  // namespace zenval::script_commands
