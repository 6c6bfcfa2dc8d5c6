/*
 * Holds the unconfirmed stanzas in memory, in rising order of sequence, and mirrors each change to
 * the file. The constructor replays the file's lines and numbers the survivors from 1. After that
 * an addition appends one line, and a confirmation either appends a count or has the whole file
 * written anew. Memory leads: a failed write is not reported and changes no entry.
 */
#include "platform/im/xmpp/XmppOutbox.h"

#include "platform/core/Json.h"
#include "platform/core/OwnerOnlyFolders.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace qzv {

// The file is a journal, one line a change: "+<json stanza>" keeps a stanza
// ("+{"to":..,"stanza":..}" one with an address), "-<count>" drops the oldest
// `count`. It is written anew when it empties, has grown long, or loses
// entries other than the oldest.
namespace {

// Compared in drop alone, so additions by themselves never cause a rewrite.
constexpr std::size_t compactAfterLines = 4096;

std::string lineOf(const XmppOutbox::Entry& entry) {
  Json kept = entry.to.empty() ? Json(entry.stanza) : Json{{"to", entry.to}, {"stanza", entry.stanza}};
  return "+" + toJsonText(kept) + "\n";
}

}  // namespace

XmppOutbox::XmppOutbox(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  std::vector<Entry> kept;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 1 && line[0] == '+') {
      auto stanza = parseJson(std::string_view(line).substr(1));
      if (stanza && stanza->is_string()) kept.push_back(Entry{0, stanza->get<std::string>(), {}});
      else if (stanza && stanza->is_object() && !textAt(*stanza, "stanza").empty())
        kept.push_back(Entry{0, textAt(*stanza, "stanza"), textAt(*stanza, "to")});
    } else if (line.size() > 1 && line[0] == '-') {
      // The cap keeps a damaged count from erasing past the end; text that is no number reads as 0
      // and drops nothing.
      std::size_t count = std::min<std::size_t>(std::strtoull(line.c_str() + 1, nullptr, 10), kept.size());
      kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
    }
  }
  // Sequence numbers are not in the file, so one from an earlier run means nothing here.
  for (auto& entry : kept) {
    entry.sequence = next_++;
    entries_.push_back(std::move(entry));
  }
  if (!entries_.empty()) rewrite();
}

std::uint64_t XmppOutbox::add(std::string stanza, std::string to) {
  entries_.push_back(Entry{next_++, std::move(stanza), std::move(to)});
  append(lineOf(entries_.back()));
  return entries_.back().sequence;
}

void XmppOutbox::confirmUpTo(std::uint64_t sequence) { drop(sequence, nullptr); }

void XmppOutbox::confirmUpTo(std::uint64_t sequence, const std::string& to) { drop(sequence, &to); }

void XmppOutbox::drop(std::uint64_t sequence, const std::string* to) {
  auto confirmed = [&](const Entry& e) { return e.sequence <= sequence && (!to || e.to == *to); };
  // Counts the confirmed entries at the front, and must do so before the erase. A "-<count>" line
  // can only express that run: with entries for a, b, a and all of a's confirmed, oldest is 1 but
  // dropped is 2, and replaying "-2" would lose b and keep an a. Hence the rewrite when the two
  // differ.
  auto oldest = static_cast<std::size_t>(
      std::find_if_not(entries_.begin(), entries_.end(), confirmed) - entries_.begin());
  auto dropped = static_cast<std::size_t>(std::erase_if(entries_, confirmed));
  if (dropped == 0) return;
  if (entries_.empty() || lines_ >= compactAfterLines || dropped != oldest) rewrite();
  else append("-" + std::to_string(dropped) + "\n");
}

void XmppOutbox::append(const std::string& line) {
  // Opened on first use, and again after rewrite has closed it.
  if (!journal_.is_open()) {
    std::error_code ignored;
    ignored = createOwnerOnlyFolders(file_.parent_path());
    journal_.open(file_, std::ios::app);
    ::chmod(file_.c_str(), 0600);
  }
  journal_ << line;
  // Flushed line by line, so that a process that ends suddenly leaves the stanza in the file.
  journal_.flush();
  ++lines_;
}

void XmppOutbox::rewrite() {
  journal_.close();
  std::string text;
  for (const auto& entry : entries_) text += lineOf(entry);
  std::error_code ignored;
  ignored = createOwnerOnlyFolders(file_.parent_path());
  writeFileAtomically(file_, text, FileAccess::ownerOnly);
  lines_ = entries_.size();
}

}  // namespace qzv
