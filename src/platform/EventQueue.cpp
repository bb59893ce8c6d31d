#include "platform/EventQueue.h"

#include <algorithm>

namespace zenval {

namespace {

struct TSidedKey {
  KeyCode Generic, Left, Right;
};
constexpr TSidedKey kSidedKeys[] = {{vk::Shift, vk::LShift, vk::RShift},
                                    {vk::Control, vk::LControl, vk::RControl},
                                    {vk::Menu, vk::LMenu, vk::RMenu}};

bool IsKeyEvent(const PlatformEvent& event) {
  return event.Type == PlatformEventType::KeyDown || event.Type == PlatformEventType::KeyUp;
}

}  // namespace

void TEventQueue::Inject(const PlatformEvent& event) {
  injected_.push_back(event);
  injected_.back().Alt = false;
}

void TEventQueue::GatherInjected() {
  gathered_.insert(gathered_.end(), injected_.begin(), injected_.end());
  injected_.clear();
}

void TEventQueue::Gather(const PlatformEvent& event) {
  gathered_.push_back(event);
}

bool TEventQueue::Deliver(PlatformEvent& event) {
  for (;;) {
    if (gathered_.empty()) return false;
    event = gathered_.front();
    gathered_.pop_front();
    if (IsKeyEvent(event)) {
      // Recorded before the Alt test below, so the press of an Alt key itself carries the flag. A
      // code of 256 or more is delivered but not recorded.
      if (event.Key < held_.size()) held_[event.Key] = event.Type == PlatformEventType::KeyDown;
      event.Alt = event.Alt || IsKeyHeld(vk::Menu);
    }
    // A rejected pad event sends the loop on to the next one, so false means that the queue has
    // run out.
    if (ApplyPad(event)) return true;
  }
}

bool TEventQueue::ApplyPad(PlatformEvent& event) {
  switch (event.Type) {
    case PlatformEventType::PadDown:
    case PlatformEventType::PadUp: {
      const size_t button = static_cast<size_t>(event.Button);
      if (button >= kPadButtonCount) return false;
      padHeld_[button] = event.Type == PlatformEventType::PadDown;
      return true;
    }
    case PlatformEventType::PadMotion: {
      const size_t axis = static_cast<size_t>(event.Axis);
      if (axis >= kPadAxisCount) return false;
      event.Value = std::clamp(event.Value, kPadAxisMin, kPadAxisMax);
      padPosition_[axis] = event.Value;
      return true;
    }
    case PlatformEventType::MouseDown:
    case PlatformEventType::MouseUp: {
      const size_t button = static_cast<size_t>(event.Mouse);
      if (button >= kMouseButtonCount) return false;
      mouseHeld_[button] = event.Type == PlatformEventType::MouseDown;
      return true;
    }
    default:
      return true;
  }
}

bool TEventQueue::IsKeyHeld(KeyCode key) const {
  for (const TSidedKey& sided : kSidedKeys) {
    // Either side satisfies the generic code, while asking for a left or right code tests that one
    // alone.
    if (key == sided.Generic) return Held(sided.Generic) || Held(sided.Left) || Held(sided.Right);
  }
  return Held(key);
}

bool TEventQueue::IsPadHeld(PadButton button) const {
  const size_t index = static_cast<size_t>(button);
  return index < kPadButtonCount && padHeld_[index];
}

bool TEventQueue::IsMouseHeld(MouseButton button) const {
  const size_t index = static_cast<size_t>(button);
  return index < kMouseButtonCount && mouseHeld_[index];
}

int TEventQueue::PadPosition(PadAxis axis) const {
  const size_t index = static_cast<size_t>(axis);
  return index < kPadAxisCount ? padPosition_[index] : 0;
}

}  // namespace zenval
