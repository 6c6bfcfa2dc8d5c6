#include "platform/im/xmpp/XmppOutbox.h"

#include "platform/core/Json.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace qzv {

// The file is a journal, one line a change: "+<json stanza>" keeps a stanza,
// "-<count>" drops the oldest `count`. It is cut back to the kept stanzas
// when it empties or has grown long.
namespace {

constexpr std::size_t compactAfterLines = 4096;

}  // namespace

XmppOutbox::XmppOutbox(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  std::vector<std::string> kept;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 1 && line[0] == '+') {
      auto stanza = parseJson(std::string_view(line).substr(1));
      if (stanza && stanza->is_string()) kept.push_back(stanza->get<std::string>());
    } else if (line.size() > 1 && line[0] == '-') {
      std::size_t count = std::min<std::size_t>(std::strtoull(line.c_str() + 1, nullptr, 10), kept.size());
      kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
    }
  }
  for (auto& stanza : kept) entries_.push_back(Entry{next_++, std::move(stanza)});
  if (!entries_.empty()) rewrite();
}

std::uint64_t XmppOutbox::add(std::string stanza) {
  entries_.push_back(Entry{next_++, std::move(stanza)});
  append("+" + toJsonText(Json(entries_.back().stanza)) + "\n");
  return entries_.back().sequence;
}

void XmppOutbox::confirmUpTo(std::uint64_t sequence) {
  auto kept = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.sequence > sequence; });
  auto dropped = static_cast<std::size_t>(kept - entries_.begin());
  if (dropped == 0) return;
  entries_.erase(entries_.begin(), kept);
  if (entries_.empty() || lines_ >= compactAfterLines) rewrite();
  else append("-" + std::to_string(dropped) + "\n");
}

void XmppOutbox::append(const std::string& line) {
  if (!journal_.is_open()) {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    journal_.open(file_, std::ios::app);
    ::chmod(file_.c_str(), 0600);
  }
  journal_ << line;
  journal_.flush();
  ++lines_;
}

void XmppOutbox::rewrite() {
  journal_.close();
  std::string text;
  for (const auto& entry : entries_) text += "+" + toJsonText(Json(entry.stanza)) + "\n";
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  writeFileAtomically(file_, text, FileAccess::ownerOnly);
  lines_ = entries_.size();
}

}  // namespace qzv
