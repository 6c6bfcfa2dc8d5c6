// An outside shared library opened when first needed, for the libraries that
// only some runs use (the window, the scanner, sound): a run that never
// needs one never loads it. Once loaded, the library stays until the process ends.
// Any thread; the object is not changed after it is built.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace qzv {

// A library or one of its functions could not be loaded.
class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SharedLibrary {
 public:
  // Opens the first of `names` (file names such as "libzbar.so.0") that
  // loads; throws LibraryError naming them and the loader's reason otherwise.
  explicit SharedLibrary(std::initializer_list<const char*> names);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The function `name` as a pointer of type F; throws LibraryError when the
  // library has no such symbol.
  template <class F>
  F function(const char* name) const {
    return reinterpret_cast<F>(symbol(name));
  }

 private:
  void* symbol(const char* name) const;

  void* handle_ = nullptr;
  std::string name_;
};

}  // namespace qzv

// A member that holds the outside function `name` of `library`, with the type
// of its declaration: QZV_LIBRARY_FUNCTION(library_, SDL_PollEvent); the _IN
// form for a function declared in a namespace.
#define QZV_LIBRARY_FUNCTION_IN(library, space, name) \
  decltype(&space::name) name = (library).function<decltype(&space::name)>(#name)
#define QZV_LIBRARY_FUNCTION(library, name) QZV_LIBRARY_FUNCTION_IN(library, , name)
