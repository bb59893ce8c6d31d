/*
 * Prints the text on stderr in every case and, unless headless, also shows an SDL error box
 * without a parent.
 */
#include <SDL.h>

#include <cstdio>

#include "platform/Platform.h"

namespace zenval {

void ShowMessageWithoutWindow(const std::string& caption, const std::string& text, bool headless) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!headless)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace zenval
