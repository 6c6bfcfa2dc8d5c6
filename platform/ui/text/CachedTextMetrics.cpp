/*
 * Answers repeated measurements from a map and asks the wrapped measure only on a miss.
 */
#include "platform/ui/text/CachedTextMetrics.h"

namespace qzv {

TextSize CachedTextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak,
                                   double lineSpacing) const {
  Key key{std::string(text), font.family, font.size, font.bold, maxWidth, static_cast<int>(lineBreak), lineSpacing};
  if (auto found = sizes_.find(key); found != sizes_.end()) return found->second;
  // Checked before the insert, so the map never exceeds maxEntries; the 8193rd distinct key
  // empties it first.
  if (sizes_.size() >= maxEntries) sizes_.clear();
  const TextSize size = measure_.sizeOf(text, font, maxWidth, lineBreak, lineSpacing);
  sizes_.emplace(std::move(key), size);
  return size;
}

}  // namespace qzv
