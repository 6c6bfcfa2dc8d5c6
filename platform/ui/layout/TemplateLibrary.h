// Finds and caches the layout templates of an Application. A class's
// template is <ClassName><variant>.xml in the first folder of the search
// path that has one, trying the screen's device variants first ("-568h@2x",
// "-568h", "@2x" on a tall screen, then the plain name). Each folder of the
// path is searched itself, then its template subfolders in the order they
// were added (each subsystem adds its own at start-up); a folder that does
// not exist is skipped. Each file is read once; later lookups share the
// parsed template.
//
// One per Application (app.shared<TemplateLibrary>()); the search path
// starts with view_iPhone/templates of the source tree, and tests put
// their own folders in front. Main-loop thread only.
#pragma once

#include "platform/ui/layout/LayoutTemplate.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(Application& app);
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // Searched before the folders already on the path.
  void addSearchPath(std::filesystem::path folder);
  const std::vector<std::filesystem::path>& searchPath() const { return folders_; }
  // Searches the subfolder `name` of every search folder after the folder
  // itself, after the subfolders added before; adding a name again does nothing.
  void addTemplateFolder(std::string name);
  const std::vector<std::string>& templateFolders() const { return subfolders_; }

  // The file of `className`'s template, or nullopt when no folder has one.
  std::optional<std::filesystem::path> locate(std::string_view className) const;
  // The parsed template of `className`, or nullptr when there is no file.
  // Throws TemplateError when the file is there but cannot be used.
  std::shared_ptr<const LayoutTemplate> find(std::string_view className);
  // As find(), but a missing file is a TemplateError naming the file looked for.
  std::shared_ptr<const LayoutTemplate> load(std::string_view className);

 private:
  Application& app_;
  std::vector<std::filesystem::path> folders_;
  std::vector<std::string> subfolders_;
  std::map<std::string, std::shared_ptr<const LayoutTemplate>, std::less<>> byFile_;
};

}  // namespace qzv
