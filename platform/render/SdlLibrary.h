// The SDL2 functions the desktop window calls, from the library loaded at
// the first window: a headless run never loads SDL2 and what it pulls in.
// One for the process (SdlLibrary::get()); the table never changes once made.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <SDL2/SDL.h>

namespace qzv {

class SdlLibrary {
 public:
  // The loaded table; throws LibraryError when SDL2 cannot be loaded (and
  // again at the next call).
  static const SdlLibrary& get();

 private:
  SdlLibrary() = default;
  SharedLibrary library_{"libSDL2-2.0.so.0", "libSDL2.so"};

 public:
  QZV_LIBRARY_FUNCTION(library_, SDL_InitSubSystem);
  QZV_LIBRARY_FUNCTION(library_, SDL_QuitSubSystem);
  QZV_LIBRARY_FUNCTION(library_, SDL_GetError);
  QZV_LIBRARY_FUNCTION(library_, SDL_GetDisplayUsableBounds);
  QZV_LIBRARY_FUNCTION(library_, SDL_CreateWindow);
  QZV_LIBRARY_FUNCTION(library_, SDL_DestroyWindow);
  QZV_LIBRARY_FUNCTION(library_, SDL_SetHint);
  QZV_LIBRARY_FUNCTION(library_, SDL_CreateRenderer);
  QZV_LIBRARY_FUNCTION(library_, SDL_DestroyRenderer);
  QZV_LIBRARY_FUNCTION(library_, SDL_RenderSetLogicalSize);
  QZV_LIBRARY_FUNCTION(library_, SDL_RenderWindowToLogical);
  QZV_LIBRARY_FUNCTION(library_, SDL_CreateTexture);
  QZV_LIBRARY_FUNCTION(library_, SDL_DestroyTexture);
  QZV_LIBRARY_FUNCTION(library_, SDL_UpdateTexture);
  QZV_LIBRARY_FUNCTION(library_, SDL_SetRenderDrawColor);
  QZV_LIBRARY_FUNCTION(library_, SDL_RenderClear);
  QZV_LIBRARY_FUNCTION(library_, SDL_RenderCopy);
  QZV_LIBRARY_FUNCTION(library_, SDL_RenderPresent);
  QZV_LIBRARY_FUNCTION(library_, SDL_StartTextInput);
  QZV_LIBRARY_FUNCTION(library_, SDL_PollEvent);
  QZV_LIBRARY_FUNCTION(library_, SDL_GetMouseState);
};

}  // namespace qzv
