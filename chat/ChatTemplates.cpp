/*
 * Adds the chat's template folder from the source tree to the shared library's search path,
 * looking it up first so that a repeated call does not add it twice.
 */
#include "chat/ChatTemplates.h"

#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

#include <algorithm>

namespace qzv {

void addChatTemplates(Application& app) {
  TemplateLibrary& library = app.shared<TemplateLibrary>();
  const std::filesystem::path folder = std::filesystem::path(QZV_SOURCE_DIR) / "view_iPhone" / "templates" / "chat";
  const auto& path = library.searchPath();
  if (std::find(path.begin(), path.end(), folder) == path.end()) library.addSearchPath(folder);
}

}  // namespace qzv
