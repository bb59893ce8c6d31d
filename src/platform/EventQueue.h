#pragma once

#include <bitset>
#include <deque>

#include "platform/Platform.h"

namespace zenval {

// The events on their way to the game, shared by both backends. Injected events wait for
// the next gathering; gathered events wait for delivery, which keeps the held-key set, so
// a key is held exactly when the game has seen it go down and not yet up.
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
  // Takes the next gathered event; a key event also gets Alt when an Alt key is held.
  bool Deliver(PlatformEvent& event);
  bool IsKeyHeld(KeyCode key) const;

 private:
  bool Held(KeyCode key) const { return key < held_.size() && held_[key]; }

  std::deque<PlatformEvent> injected_;
  std::deque<PlatformEvent> gathered_;
  std::bitset<256> held_;  // every key code of the key table is a byte
};

}  // namespace zenval
