#include "market/MarketRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenPhotoViewer.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/photo/PhotoBrowser.h"

namespace qzv {

void registerMarket(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("market");
  registerOpener<OpenPhotoViewer>(app, [](Application& app, const OpenPhotoViewer& request) {
    std::vector<ImageRef> photos;
    if (request.goods.is_array())
      for (const Json& item : request.goods) photos.push_back(ImageRef::remote(textAt(item, "img_url")));
    auto viewer = PhotoBrowser::make(app, std::move(photos), request.index);
    if (!request.navTitle.empty()) viewer->setTitle(request.navTitle);
    return viewer;
  });
}

}  // namespace qzv
