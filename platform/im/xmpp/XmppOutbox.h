// The messages handed to the server that it has not yet confirmed, kept in a
// file of the account's so that a lost connection or an ended run loses none:
// they go out again after the next connection, and the receiver keeps one
// copy of each id. An entry may name the address it waits for (a group's
// room), confirmed apart from the others. Owned by one XmppSession or
// XmppGroups; guarded by the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qzv {

class XmppOutbox {
 public:
  struct Entry {
    std::uint64_t sequence = 0;
    std::string stanza;
    std::string to;  // empty: no address of its own
  };

  // Reads the entries kept in `file` (none when it is missing or unreadable;
  // a damaged line is skipped).
  explicit XmppOutbox(std::filesystem::path file);

  // Keeps one more stanza, waiting for `to`; answers its sequence number.
  std::uint64_t add(std::string stanza, std::string to = {});
  // Drops every entry up to and including `sequence`: the server has them.
  void confirmUpTo(std::uint64_t sequence);
  // The same for the entries waiting for `to` only.
  void confirmUpTo(std::uint64_t sequence, const std::string& to);
  const std::vector<Entry>& entries() const { return entries_; }
  std::uint64_t lastSequence() const { return next_ - 1; }

 private:
  void drop(std::uint64_t sequence, const std::string* to);
  void append(const std::string& line);
  void rewrite();

  std::filesystem::path file_;
  std::ofstream journal_;
  std::size_t lines_ = 0;
  std::vector<Entry> entries_;
  std::uint64_t next_ = 1;
};

}  // namespace qzv
