// A named UI event: raised by a view, a cell, a board or a model, with an
// optional object and the view and cell it came from. Its full name is
// "signal.<Class>.<NAME>": the class that raised it (the template owner's
// class for a template element, the cell's own class for a cell's signals)
// and the signal's name.
//
// Made by the raiser, passed by reference along the responder path and
// dropped after the dispatch. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class SignalResponder;
class TemplateCell;
class View;

class ViewSignal {
 public:
  ViewSignal(std::string className, std::string name, std::any object = {});

  // "signal.<className>.<name>".
  static std::string fullName(std::string_view className, std::string_view name);
  std::string fullName() const { return fullName(className_, name_); }
  const std::string& className() const { return className_; }
  const std::string& name() const { return name_; }
  bool is(std::string_view name) const { return name_ == name; }
  bool is(std::string_view className, std::string_view name) const {
    return className_ == className && name_ == name;
  }

  const std::any& object() const { return object_; }
  // The object as T, or nullptr when it holds no T.
  template <class T>
  const T* objectAs() const {
    return std::any_cast<T>(&object_);
  }
  // The object as JSON (a cell's data, a record), or nullptr.
  const Json* objectJson() const { return objectAs<Json>(); }

  // The view that raised the signal (a button, a field, a cell), or null for
  // board and model signals; held for the length of the dispatch.
  View* source() const { return source_.get(); }
  // The nearest template cell at or above the source, or null.
  TemplateCell* sourceCell() const;
  // Sets the source; the source cell follows from it.
  void setSource(std::shared_ptr<View> source);

  // The responder whose handlers took the signal; null while unhandled.
  SignalResponder* handledBy() const { return handledBy_; }
  void markHandled(SignalResponder* receiver) { handledBy_ = receiver; }

 private:
  std::string className_;
  std::string name_;
  std::any object_;
  std::shared_ptr<View> source_;
  std::shared_ptr<View> sourceCell_;
  SignalResponder* handledBy_ = nullptr;
};

}  // namespace qzv
