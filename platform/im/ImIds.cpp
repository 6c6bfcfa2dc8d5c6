/*
 * Normalises account names, checks the characters and length of names and tokens, and turns a
 * conversation back into a typed id according to its kind.
 */
#include "platform/im/ImIds.h"

#include "platform/core/Utf16.h"

namespace qzv {

ImUserName::ImUserName(std::string_view text) : text_(asciiLower(text)) {}

bool ImUserName::isValid() const {
  // The dot is refused in front only, so "a.b" passes while ".", ".." and ".a" do not.
  if (text_.empty() || text_.size() > 64 || text_.front() == '.') return false;
  for (char c : text_)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

bool isSafeImToken(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

std::optional<ImUserName> ImConversationId::user() const {
  if (isGroup_) return std::nullopt;
  return ImUserName(partner_);
}

std::optional<ImGroupId> ImConversationId::group() const {
  if (!isGroup_) return std::nullopt;
  return ImGroupId(partner_);
}

}  // namespace qzv
