#pragma once

#include <array>
#include <bitset>
#include <deque>

#include "platform/Platform.h"

namespace zenval {

// The events on their way to the game, shared by both backends. Injected events wait for
// the next gathering; gathered events wait for delivery, which keeps the held-key set, so
// a key (or a controller button) is held exactly when the game has seen it go down and not
// yet up, and the stick is where the last delivered motion put it.
class TEventQueue {
 public:
  // An injected event's Alt flag is ignored: delivery takes it from the held keys.
  void Inject(const PlatformEvent& event);
  // Moves the injected events, in order, behind the gathered ones.
  void GatherInjected();
  // An event from the machine, deliverable at once.
  void Gather(const PlatformEvent& event);

  // Whether an event is gathered or injected and not yet delivered.
  bool Pending() const { return !gathered_.empty() || !injected_.empty(); }
  // Takes the next gathered event; a key event also gets Alt when an Alt key is held. A
  // controller event naming no button or axis is dropped, a position beyond the axis's range
  // is clamped to it.
  bool Deliver(PlatformEvent& event);
  bool IsKeyHeld(KeyCode key) const;
  bool IsPadHeld(PadButton button) const;
  int PadPosition(PadAxis axis) const;
  bool IsMouseHeld(MouseButton button) const;

 private:
  bool Held(KeyCode key) const { return key < held_.size() && held_[key]; }

  // Records a delivered controller or mouse event in the held state; false when it names no
  // button or axis there is. Every other event passes.
  bool ApplyPad(PlatformEvent& event);

  std::deque<PlatformEvent> injected_;
  std::deque<PlatformEvent> gathered_;
  std::bitset<256> held_;  // every key code of the key table is a byte
  std::bitset<kPadButtonCount> padHeld_;
  std::array<int, kPadAxisCount> padPosition_{};
  std::bitset<kMouseButtonCount> mouseHeld_;
};

}  // namespace zenval
