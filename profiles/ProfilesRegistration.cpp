#include "profiles/ProfilesRegistration.h"

#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

void registerProfiles(Application& app) { app.shared<TemplateLibrary>().addTemplateFolder("profiles"); }

}  // namespace qzv
