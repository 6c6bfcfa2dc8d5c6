/*
 * Adds "common" to the folders of the application's shared TemplateLibrary; creates no loader.
 */
#include "common/CommonRegistration.h"

#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerCommon(Application& app) { app.shared<TemplateLibrary>().addTemplateFolder("common"); }

}  // namespace qzv
