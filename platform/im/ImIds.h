// The identifiers of the instant-messaging client as types, so that a group
// id cannot be passed where a user name is wanted and a conversation is named
// by its partner together with its kind. Plain values; any thread.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

// A text identifier of one kind. Equal texts of different kinds never compare.
template <class Tag>
class ImId {
 public:
  ImId() = default;
  explicit ImId(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  auto operator<=>(const ImId&) const = default;

 private:
  std::string text_;
};

// An account's instant-messaging name. Names are kept in ASCII lower case, so
// "Alice" and "alice" are one account.
class ImUserName {
 public:
  ImUserName() = default;
  explicit ImUserName(std::string_view text);
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  // True for 1 to 64 of a-z, 0-9, '_', '-', '.' not starting with '.': a name
  // that can also name the account's folder.
  bool isValid() const;
  auto operator<=>(const ImUserName&) const = default;

 private:
  std::string text_;
};

using ImGroupId = ImId<struct ImGroupIdTag>;
using ImMessageId = ImId<struct ImMessageIdTag>;

// True for 1 to 64 of A-Z, a-z, 0-9, '_', '-': the form of message and group
// ids and of the service's file ids, safe inside a file name.
bool isSafeImToken(std::string_view text);

// A conversation: the partner's user name, or the group's id for a group chat.
class ImConversationId {
 public:
  static ImConversationId withUser(const ImUserName& user) { return ImConversationId(user.text(), false); }
  static ImConversationId withGroup(const ImGroupId& group) { return ImConversationId(group.text(), true); }

  // The partner's name or the group's id as text (the chat screens' `chatter`).
  const std::string& partner() const { return partner_; }
  bool isGroup() const { return isGroup_; }
  std::optional<ImUserName> user() const;
  std::optional<ImGroupId> group() const;
  auto operator<=>(const ImConversationId&) const = default;

 private:
  ImConversationId(std::string partner, bool isGroup) : partner_(std::move(partner)), isGroup_(isGroup) {}
  std::string partner_;
  bool isGroup_ = false;
};

}  // namespace qzv
