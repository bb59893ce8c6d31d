#include "platform/EventQueue.h"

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
  if (gathered_.empty()) return false;
  event = gathered_.front();
  gathered_.pop_front();
  if (IsKeyEvent(event)) {
    if (event.Key < held_.size()) held_[event.Key] = event.Type == PlatformEventType::KeyDown;
    event.Alt = event.Alt || IsKeyHeld(vk::Menu);
  }
  return true;
}

bool TEventQueue::IsKeyHeld(KeyCode key) const {
  for (const TSidedKey& sided : kSidedKeys) {
    if (key == sided.Generic) return Held(sided.Generic) || Held(sided.Left) || Held(sided.Right);
  }
  return Held(key);
}

}  // namespace zenval
