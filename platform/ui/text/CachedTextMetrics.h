// Text measurement that remembers: the sizes another TextMetrics gave, by
// text, font, width, line breaking and spacing, so that a list that lays
// out the same texts again (every reload of a long feed) measures only
// the new ones. It keeps at most maxEntries sizes and starts afresh beyond.
//
// Owned by the screen that measures (a list board); the measure it wraps
// must outlive it. Main-loop thread only.
#pragma once

#include "platform/ui/text/TextMetrics.h"

#include <map>
#include <string>
#include <tuple>

namespace qzv {

class CachedTextMetrics final : public TextMetrics {
 public:
  static constexpr std::size_t maxEntries = 8192;

  explicit CachedTextMetrics(const TextMetrics& measure) : measure_(measure) {}

  TextSize sizeOf(std::string_view text, const Font& font, double maxWidth = 0, LineBreak lineBreak = LineBreak::byWord,
                  double lineSpacing = 0) const override;
  int lineCount(std::string_view text, const Font& font, double maxWidth = 0,
                LineBreak lineBreak = LineBreak::byWord) const override {
    return measure_.lineCount(text, font, maxWidth, lineBreak);
  }

  std::size_t size() const { return sizes_.size(); }

 private:
  using Key = std::tuple<std::string, std::string, double, bool, double, int, double>;

  const TextMetrics& measure_;
  mutable std::map<Key, TextSize, std::less<>> sizes_;
};

}  // namespace qzv
