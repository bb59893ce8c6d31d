#include "platform/SdlPad.h"

#include <SDL.h>

#include <iterator>

namespace zenval {

namespace {

struct TControllerButton {
  SDL_GameControllerButton From;
  PadButton To;
};

// Buttons missing here, such as Start or the stick clicks, produce no event.
constexpr TControllerButton kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RB},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};

// A raw joystick's buttons 0–5 are the game's joystick buttons 1–6.
constexpr PadButton kJoystickButtons[] = {PadButton::A, PadButton::B,  PadButton::X,
                                          PadButton::Y, PadButton::LB, PadButton::RB};

struct THatDirection {
  Uint8 Mask;
  PadButton Button;
};

// A hat value is a set of bits, so a diagonal holds two directions: up and right together are 0x01
// | 0x02 = 0x03, which matches both masks.
constexpr THatDirection kHatDirections[] = {{SDL_HAT_UP, PadButton::Up},
                                            {SDL_HAT_DOWN, PadButton::Down},
                                            {SDL_HAT_LEFT, PadButton::Left},
                                            {SDL_HAT_RIGHT, PadButton::Right}};

PlatformEvent ButtonEvent(PadButton button, bool down) {
  return PlatformEvent{.Type = down ? PlatformEventType::PadDown : PlatformEventType::PadUp,
                       .Button = button};
}

PlatformEvent MotionEvent(PadAxis axis, int value) {
  return PlatformEvent{.Type = PlatformEventType::PadMotion, .Axis = axis, .Value = value};
}

}  // namespace

TSdlPad::TSdlPad() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) return;
  Started_ = true;
  if (SDL_NumJoysticks() >= 1) Open(0);
}

TSdlPad::~TSdlPad() {
  Close();
  if (Started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TSdlPad::Open(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) {
    Controller_ = SDL_GameControllerOpen(deviceIndex);
    if (Controller_) Joystick_ = SDL_GameControllerGetJoystick(Controller_);
  } else {
    Joystick_ = SDL_JoystickOpen(deviceIndex);
  }
  if (Joystick_) Instance_ = SDL_JoystickInstanceID(Joystick_);
}

void TSdlPad::Close() {
  if (Controller_)
    SDL_GameControllerClose(Controller_);
  else if (Joystick_)
    SDL_JoystickClose(Joystick_);
  Controller_ = nullptr;
  Joystick_ = nullptr;
  Instance_ = -1;
}

void TSdlPad::Gather(const SDL_Event& event, TEventQueue& events) {
  if (!Started_) return;
  // SDL also announces the devices plugged in before the start, which are open already.
  if (event.type == SDL_JOYDEVICEADDED) {
    if (!Joystick_) Open(event.jdevice.which);
    return;
  }
  if (!Joystick_) return;
  if (event.type == SDL_JOYDEVICEREMOVED) {
    if (event.jdevice.which != Instance_) return;
    // A device that is gone holds nothing.
    for (size_t button = 0; button < kPadButtonCount; ++button)
      events.Gather(ButtonEvent(static_cast<PadButton>(button), false));
    for (size_t axis = 0; axis < kPadAxisCount; ++axis)
      events.Gather(MotionEvent(static_cast<PadAxis>(axis), 0));
    Close();
    if (SDL_NumJoysticks() >= 1) Open(0);
    return;
  }
  // SDL reports a mapped controller twice, as a controller and as a joystick.
  if (Controller_)
    GatherController(event, events);
  else
    GatherJoystick(event, events);
}

// Takes the mapped buttons and the left stick; the right stick and the triggers are ignored.
void TSdlPad::GatherController(const SDL_Event& event, TEventQueue& events) const {
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.which != Instance_) return;
      for (const TControllerButton& button : kControllerButtons) {
        if (event.cbutton.button == button.From)
          events.Gather(ButtonEvent(button.To, event.type == SDL_CONTROLLERBUTTONDOWN));
      }
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != Instance_) return;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        events.Gather(MotionEvent(PadAxis::X, event.caxis.value));
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        events.Gather(MotionEvent(PadAxis::Y, event.caxis.value));
      return;
    default:
      return;
  }
}

void TSdlPad::GatherJoystick(const SDL_Event& event, TEventQueue& events) const {
  switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // The size check also guards the table lookup below: a seventh button has index 6 and is
      // dropped.
      if (event.jbutton.which != Instance_ || event.jbutton.button >= std::size(kJoystickButtons))
        return;
      events.Gather(
          ButtonEvent(kJoystickButtons[event.jbutton.button], event.type == SDL_JOYBUTTONDOWN));
      return;
    case SDL_JOYAXISMOTION:
      // The raw axis number is used as the PadAxis value, so axis 0 is X and axis 1 is Y.
      if (event.jaxis.which != Instance_ || event.jaxis.axis >= kPadAxisCount) return;
      events.Gather(MotionEvent(static_cast<PadAxis>(event.jaxis.axis), event.jaxis.value));
      return;
    case SDL_JOYHATMOTION:
      // The event gives the first hat's whole position, not a change, so all four directions are
      // gathered, the released ones as PadUp. Moving from up to right thus releases Up and presses
      // Right.
      if (event.jhat.which != Instance_ || event.jhat.hat != 0) return;
      for (const THatDirection& direction : kHatDirections)
        events.Gather(ButtonEvent(direction.Button, (event.jhat.value & direction.Mask) != 0));
      return;
    default:
      return;
  }
}

}  // namespace zenval
