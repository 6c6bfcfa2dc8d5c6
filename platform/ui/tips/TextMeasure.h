// The text measurement the overlays size their labels with: the
// Application's installed TextMetrics, or the Pango one installed on first
// need when start-up installed none. Stateless; main-loop thread only.
#pragma once

namespace qzv {

class Application;
class TextMetrics;

class TextMeasure {
 public:
  static const TextMetrics& of(Application& app);
};

}  // namespace qzv
