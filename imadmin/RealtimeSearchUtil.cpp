/*
 * Filters lists by text on a serial queue, away from the caller. A start remembers the result
 * block, marks the previous search's flag as stopped and queues the work with its own copies of
 * list, text and selector, so the caller's data may change meanwhile. Text is compared after
 * lower-casing both sides.
 */
#include "imadmin/RealtimeSearchUtil.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qzv {

namespace {

// The root locale keeps the result independent of the device language; Turkish rules, for
// instance, would lower "I" differently.
std::string lowered(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

}  // namespace

RealtimeSearchUtil::RealtimeSearchUtil(Application& app) : queue_(app.loop(), std::string(queueLabel)) {}

void RealtimeSearchUtil::realtimeSearchWithSource(std::optional<Items> source, std::optional<std::string> text,
                                                  Selector selector, ResultBlock resultBlock) {
  if (!source || !text || !resultBlock) {
    // Runs synchronously on the caller's thread, not on the queue.
    if (resultBlock_) resultBlock_(source);
    return;
  }
  resultBlock_ = resultBlock;
  if (latestStopped_) latestStopped_->store(true);
  // Each search gets a fresh flag, so marking an older one leaves the new one unmarked.
  latestStopped_ = std::make_shared<std::atomic<bool>>(false);
  queue_.async([items = std::move(*source), text = std::move(*text), selector = std::move(selector),
                block = std::move(resultBlock)] { block(filter(items, text, selector)); });
}

void RealtimeSearchUtil::realtimeSearchStop() {
  if (latestStopped_) latestStopped_->store(true);
}

bool RealtimeSearchUtil::realtimeSearchString(const std::optional<std::string>& search,
                                              const std::optional<std::string>& text) {
  if (!search || !text) return false;
  return search->empty() || lowered(*text).find(lowered(*search)) != std::string::npos;
}

RealtimeSearchUtil::Items RealtimeSearchUtil::filter(const Items& source, std::string_view text,
                                                     const Selector& selector) {
  if (text.empty()) return source;
  const std::string search = lowered(text);
  Items result;
  for (const std::any& item : source) {
    std::optional<std::string> itemText;
    if (selector) {
      itemText = selector(item);
      // An empty text cannot contain the non-empty search, so the item drops out.
      if (!itemText) itemText.emplace();
    } else if (const std::string* plain = std::any_cast<std::string>(&item)) {
      itemText = *plain;
    }
    if (itemText && lowered(*itemText).find(search) != std::string::npos) result.push_back(item);
  }
  return result;
}

}  // namespace qzv
