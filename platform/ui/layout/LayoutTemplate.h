// One parsed layout template file: an XML document whose root <template>
// element stands for the owner (the board's view or the cell), with an
// optional <style> block of CSS rules and the elements that become the
// owner's children. The format is described in
// view_iPhone/templates/README.md. Reading checks everything (XML, element
// kinds, attributes, CSS) and reports the first fault as a TemplateError
// naming the file and line; a template that reads cleanly always builds.
//
// Immutable; shared by the TemplateLibrary's cache and the builders.
// Main-loop thread only.
#pragma once

#include "platform/ui/layout/TemplateNode.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class ElementKinds;

class LayoutTemplate {
 public:
  // Reads `file`. Throws TemplateError when it cannot be read or used.
  static std::shared_ptr<const LayoutTemplate> read(const std::filesystem::path& file, const ElementKinds& kinds);
  // Reads XML text; `fileName` names it in errors.
  static std::shared_ptr<const LayoutTemplate> parse(std::string_view xml, std::string fileName,
                                                     const ElementKinds& kinds);

  // The file name errors and logs use (the base name of the file read).
  const std::string& fileName() const { return fileName_; }
  // The <template> element: its style applies to the owner; its children
  // are the owner's elements.
  const TemplateNode& root() const { return root_; }

 private:
  LayoutTemplate(std::string fileName, TemplateNode root) : fileName_(std::move(fileName)), root_(std::move(root)) {}

  std::string fileName_;
  TemplateNode root_;
};

}  // namespace qzv
