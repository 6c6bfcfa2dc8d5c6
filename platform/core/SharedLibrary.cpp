#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace qzv {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
  std::string reasons;
  for (const char* name : names) {
    // Resident until the process ends, as a linked library would be: its
    // threads, exit handlers and caches may outlive this object.
    handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_) {
      name_ = name;
      return;
    }
    const char* reason = ::dlerror();
    reasons += reasons.empty() ? "" : "; ";
    reasons += reason ? reason : name;
  }
  throw LibraryError("cannot load " + reasons);
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::symbol(const char* name) const {
  ::dlerror();
  void* found = ::dlsym(handle_, name);
  if (!found) throw LibraryError(name_ + " has no " + name);
  return found;
}

}  // namespace qzv
