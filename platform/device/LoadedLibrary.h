// The one table of outside functions of type Table (a struct of
// QZV_LIBRARY_FUNCTION members over a SharedLibrary), loaded at its first use
// for the rest of the process; the reason when it cannot be loaded, tried
// again at the next call. Any thread.
#pragma once

#include "platform/core/SharedLibrary.h"
#include "platform/device/DeviceResult.h"

namespace qzv {

template <class Table>
DeviceResult<const Table*> loadedLibrary() {
  try {
    static const Table table;
    return &table;
  } catch (const LibraryError& error) {
    return DeviceError{error.what()};
  }
}

}  // namespace qzv
