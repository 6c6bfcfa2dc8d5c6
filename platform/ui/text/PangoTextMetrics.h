// Text measurement with Pango, the implementation of TextMetrics the client
// installs at start-up: app.install<TextMetrics>(std::make_shared<PangoTextMetrics>(app)).
// Measures through the same TextLayout the renderer draws with. Owned by the
// Application.
//
// Main-loop thread only.
#pragma once

#include "platform/ui/text/TextEngine.h"
#include "platform/ui/text/TextMetrics.h"

namespace qzv {

class Application;

class PangoTextMetrics final : public TextMetrics {
 public:
  // Uses the Application's shared TextEngine.
  explicit PangoTextMetrics(Application& app);
  PangoTextMetrics(const PangoTextMetrics&) = delete;
  PangoTextMetrics& operator=(const PangoTextMetrics&) = delete;

  TextSize sizeOf(std::string_view text, const Font& font, double maxWidth = 0,
                  LineBreak lineBreak = LineBreak::byWord, double lineSpacing = 0) const override;
  int lineCount(std::string_view text, const Font& font, double maxWidth = 0,
                LineBreak lineBreak = LineBreak::byWord) const override;

 private:
  const TextEngine& engine_;
};

}  // namespace qzv
