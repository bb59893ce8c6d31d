#include "platform/HeadlessPlatform.h"

#include <iostream>

namespace zenval {

void THeadlessPlatform::PumpEvents() {
  AdvanceClock(1);
  events_.GatherInjected();
}

void THeadlessPlatform::WaitEvent(uint32_t timeoutMs) {
  if (!events_.Pending()) AdvanceClock(timeoutMs);
}

bool THeadlessPlatform::SetDisplay(const DisplayLayout& layout) {
  layout_ = layout;
  return true;
}

void THeadlessPlatform::Present(const uint16_t*, const Rect&) {
  ++presentCount_;
}

void THeadlessPlatform::SetTitle(const std::string&) {}

void THeadlessPlatform::ShowMessage(const std::string&, const std::string& text, bool) {
  std::cerr << text << '\n';
}

std::unique_ptr<IPlatform> CreateHeadlessPlatform() {
  return std::make_unique<THeadlessPlatform>();
}

}  // namespace zenval
