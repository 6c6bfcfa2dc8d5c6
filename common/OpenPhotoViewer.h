// Opening contract: the full-screen photo viewer, owned by market; the
// caller presents it.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct OpenPhotoViewer {
  Json goods = Json::array();  // the pages, each {"img_url": address}
  int index = 0;               // the page shown first, from 0
  std::string navTitle;        // the title over the pages; empty for none
};

}  // namespace qzv
