/*
 * Resolves a class name to a template file and keeps each parsed result. load() relies on find(),
 * and find() runs locate() on each lookup and uses the resulting path as the cache key, so a
 * change of screen variants or search path takes effect at the next lookup.
 */
#include "platform/ui/layout/TemplateLibrary.h"

#include "generated/BuildPaths.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>

namespace qzv {

TemplateLibrary::TemplateLibrary(Application& app) : app_(app) {
  folders_.push_back(std::filesystem::path(QZV_SOURCE_DIR) / "view_iPhone" / "templates");
}

void TemplateLibrary::addSearchPath(std::filesystem::path folder) { folders_.insert(folders_.begin(), std::move(folder)); }

void TemplateLibrary::addTemplateFolder(std::string name) {
  if (std::find(subfolders_.begin(), subfolders_.end(), name) == subfolders_.end()) subfolders_.push_back(std::move(name));
}

std::optional<std::filesystem::path> TemplateLibrary::locate(std::string_view className) const {
  // The name becomes part of a file name; one with a separator would lead into another folder, so
  // it has no template.
  if (className.empty() || className.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  std::vector<std::string> variants = app_.shared<Screen>().templateVariants();
  auto inFolder = [&](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
    for (const auto& variant : variants) {
      std::filesystem::path file = folder / (std::string(className) + variant + ".xml");
      std::error_code error;
      // With an error_code a missing folder gives false instead of an exception.
      if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
  };
  // Folder order outranks variant order: a plain file in an earlier folder wins over an "@2x" file
  // in a later one.
  for (const auto& folder : folders_) {
    if (auto file = inFolder(folder)) return file;
    for (const std::string& subfolder : subfolders_)
      if (auto file = inFolder(folder / subfolder)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<const LayoutTemplate> TemplateLibrary::find(std::string_view className) {
  std::optional<std::filesystem::path> file = locate(className);
  if (!file) return nullptr;
  std::string key = file->string();
  if (auto cached = byFile_.find(key); cached != byFile_.end()) return cached->second;
  // If read() throws, nothing is stored and the next lookup reads the file again.
  auto parsed = LayoutTemplate::read(*file, app_.shared<ElementKinds>());
  byFile_.emplace(std::move(key), parsed);
  return parsed;
}

std::shared_ptr<const LayoutTemplate> TemplateLibrary::load(std::string_view className) {
  if (auto found = find(className)) return found;
  throw TemplateError(std::string(className) + ".xml", 0, "no layout template for " + std::string(className));
}

}  // namespace qzv
