// The libsndfile functions the sound stand-ins call, loaded at the first
// sound file (loadedLibrary<SndfileLibrary>()): a run without sound never
// loads libsndfile nor the codecs it pulls in.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <sndfile.h>

namespace qzv {

struct SndfileLibrary {
  SharedLibrary library{"libsndfile.so.1"};
  QZV_LIBRARY_FUNCTION(library, sf_open);
  QZV_LIBRARY_FUNCTION(library, sf_close);
  QZV_LIBRARY_FUNCTION(library, sf_strerror);
  QZV_LIBRARY_FUNCTION(library, sf_readf_float);
};

}  // namespace qzv
