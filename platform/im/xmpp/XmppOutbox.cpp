#include "platform/im/xmpp/XmppOutbox.h"

#include "platform/core/Json.h"
#include "platform/store/Files.h"

#include <algorithm>

namespace qzv {

XmppOutbox::XmppOutbox(std::filesystem::path file) : file_(std::move(file)) {
  auto text = readFile(file_);
  auto parsed = text ? parseJson(*text) : std::nullopt;
  if (!parsed || !parsed->is_array()) return;
  for (const auto& item : *parsed) {
    std::string stanza = textAt(item, "stanza");
    if (stanza.empty()) continue;
    entries_.push_back(Entry{next_++, stanza});
  }
}

std::uint64_t XmppOutbox::add(std::string stanza) {
  entries_.push_back(Entry{next_++, std::move(stanza)});
  save();
  return entries_.back().sequence;
}

void XmppOutbox::confirmUpTo(std::uint64_t sequence) {
  auto kept = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.sequence <= sequence; });
  if (kept == entries_.end()) return;
  entries_.erase(kept, entries_.end());
  save();
}

void XmppOutbox::save() const {
  Json list = Json::array();
  for (const auto& entry : entries_) list.push_back(Json{{"stanza", entry.stanza}});
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  writeFileAtomically(file_, toJsonText(list), FileAccess::ownerOnly);
}

}  // namespace qzv
