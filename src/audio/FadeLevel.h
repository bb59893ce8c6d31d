#pragma once

// The fade level (0…100) of a wave or MP3 voice: a fade in or out over some milliseconds,
// stepped to the time Step is given, rounded half to even to whole percent.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zenval {

class TFadeLevel {
 public:
  int Level() const { return Level_; }
  bool FadingIn() const { return Fade_ == TFade::In; }
  bool FadingOut() const { return Fade_ == TFade::Out; }

  // Full level, no fade.
  void Reset() { Start(TFade::None, 0, 0, 100); }
  // A fade of 0 ms goes to its end at once.
  void FadeIn(int ms, uint64_t nowMs) { Start(TFade::In, ms, nowMs, ms > 0 ? 0 : 100); }
  void FadeOut(int ms, uint64_t nowMs) { Start(TFade::Out, ms, nowMs, ms > 0 ? 100 : 0); }

  void Step(uint64_t nowMs) {
    if (Fade_ == TFade::None) return;
    const auto elapsed = static_cast<double>(nowMs - StartMs_);
    // Half to even, as the game rounds everywhere; 100 − rise rounds alike, 100 being even.
    const int rise = static_cast<int>(std::nearbyint(elapsed * 100 / Ms_));
    Level_ = Fade_ == TFade::In ? std::min(rise, 100) : std::max(100 - rise, 0);
    if (rise >= 100) Fade_ = TFade::None;
  }

 private:
  enum class TFade { None, In, Out };

  void Start(TFade fade, int ms, uint64_t nowMs, int level) {
    Fade_ = ms > 0 ? fade : TFade::None;
    Ms_ = ms;
    StartMs_ = nowMs;
    Level_ = level;
  }

  TFade Fade_ = TFade::None;
  int Ms_ = 0;
  uint64_t StartMs_ = 0;
  int Level_ = 100;
};

}  // namespace zenval
