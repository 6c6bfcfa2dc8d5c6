/*
 * Hands out the application's one text measurer, installing a Pango-backed one the first time none
 * is found.
 */
#include "platform/ui/tips/TextMeasure.h"

#include "platform/core/Application.h"
#include "platform/ui/text/PangoTextMetrics.h"

namespace qzv {

const TextMetrics& TextMeasure::of(Application& app) {
  if (TextMetrics* installed = app.find<TextMetrics>()) return *installed;
  return app.install<TextMetrics>(std::make_shared<PangoTextMetrics>(app));
}

}  // namespace qzv
