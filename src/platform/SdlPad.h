#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "platform/EventQueue.h"

namespace zenval {

// The first game controller: through SDL's controller mapping where there is one, else as a
// raw joystick. One plugged in while there is none is opened; one pulled out lets go of its
// buttons and is closed, and another one still plugged in takes its place. Without SDL's
// controller support there is none for the whole run.
class TSdlPad {
 public:
  TSdlPad();
  ~TSdlPad();
  TSdlPad(const TSdlPad&) = delete;
  TSdlPad& operator=(const TSdlPad&) = delete;

  bool Present() const { return Joystick_ != nullptr; }
  // Gathers the pad events that an SDL event of the opened device stands for, and opens or
  // closes devices as they come and go.
  void Gather(const SDL_Event& event, TEventQueue& events);

 private:
  void Open(int deviceIndex);
  void Close();
  void GatherController(const SDL_Event& event, TEventQueue& events) const;
  void GatherJoystick(const SDL_Event& event, TEventQueue& events) const;

  bool Started_ = false;
  SDL_GameController* Controller_ = nullptr;
  SDL_Joystick* Joystick_ = nullptr;  // the controller's own, or the raw joystick
  SDL_JoystickID Instance_ = -1;
};

}  // namespace zenval
