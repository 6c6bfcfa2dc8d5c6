// One element of a parsed layout template: its kind (the element name),
// id, style classes, tag, signal, text content, the style that applies to
// it (matching rules by specificity, then its style attribute) and its
// kind's attributes, already checked and turned into changes of a view.
// Part of a LayoutTemplate; immutable once read.
#pragma once

#include "platform/ui/layout/StyleDeclaration.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qzv {

struct TemplateNode {
  std::string element;
  std::string id;
  std::vector<std::string> classes;
  std::optional<int> tag;
  std::string signal;
  std::optional<bool> interaction;
  std::optional<std::string> text;
  StyleDeclarations style;
  std::vector<std::function<void(View&)>> attributes;
  std::vector<std::pair<std::string, std::string>> rawAttributes;  // as written
  int line = 0;
  std::vector<TemplateNode> children;

  // The value of attribute `name` as written, or nullptr.
  const std::string* attribute(std::string_view name) const {
    for (const auto& [key, value] : rawAttributes)
      if (key == name) return &value;
    return nullptr;
  }
};

}  // namespace qzv
