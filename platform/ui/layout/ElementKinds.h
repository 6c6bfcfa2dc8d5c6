// The element names a layout template may use and how each becomes a view:
// a factory and the attributes the kind accepts (each checked when the
// template is read). The standard kinds (view, label, image, button, input,
// textarea, switch, slider, spinner, pager, scroll, progress, cell) are
// there from the start (StandardElements.cpp); other kinds of the UI layer
// add themselves with add(). Every element also takes the common
// attributes id, class, style, tag, signal and interaction.
//
// One per Application (app.shared<ElementKinds>()). Main-loop thread only.
#pragma once

#include "platform/ui/layout/TemplateNode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class View;

// Turns an attribute value into its change of a view; throws CssError
// (line 0) with a message when the value is not accepted.
using AttributeCompiler = std::function<std::function<void(View&)>(std::string_view value)>;

struct ElementKind {
  // Makes the view of an element (before its common attributes and style).
  std::function<std::shared_ptr<View>(const TemplateNode&)> make;
  std::map<std::string, AttributeCompiler, std::less<>> attributes;
  bool holdsChildren = true;  // whether the element may have child elements
  // Attributes an element of the kind cannot be made without; reading
  // refuses an element that lacks one.
  std::vector<std::string> requiredAttributes;
};

class ElementKinds {
 public:
  explicit ElementKinds(Application& app);
  ElementKinds(const ElementKinds&) = delete;
  ElementKinds& operator=(const ElementKinds&) = delete;

  Application& app() const { return app_; }
  // Adds or replaces the kind of `element`.
  void add(std::string element, ElementKind kind);
  // The kind of `element`, or nullptr when templates may not use it.
  const ElementKind* find(std::string_view element) const;

 private:
  Application& app_;
  std::map<std::string, ElementKind, std::less<>> kinds_;
};

// Adds the standard kinds (StandardElements.cpp).
void addStandardElements(ElementKinds& kinds);

}  // namespace qzv
