/*
 * Escapes text for outgoing XML, reads received stanzas through libstrophe's accessors and splits
 * addresses. The stanza readers accept a null stanza, so lookups can be nested without a check at
 * each step.
 */
#include "platform/im/xmpp/XmppXml.h"

#include "platform/im/xmpp/StropheLibrary.h"

#include <cstring>
#include <memory>

namespace qzv::xmppxml {

// Works on the input one character at a time, so an ampersand it writes is never escaped again:
// "a&lt;" becomes "a&amp;lt;".
std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool named(Stanza* stanza, const char* name) {
  const char* actual = stanza ? strophe().xmpp_stanza_get_name(stanza) : nullptr;
  return actual && std::strcmp(actual, name) == 0;
}

Stanza* nextChild(Stanza* stanza, Stanza* child) {
  return child ? strophe().xmpp_stanza_get_next(child) : strophe().xmpp_stanza_get_children(stanza);
}

std::string attribute(Stanza* stanza, const char* name) {
  if (!stanza) return {};
  const char* value = strophe().xmpp_stanza_get_attribute(stanza, name);
  return value ? value : "";
}

Stanza* child(Stanza* stanza, const char* name, const char* ns) {
  if (!stanza) return nullptr;
  return ns ? strophe().xmpp_stanza_get_child_by_name_and_ns(stanza, name, ns) : strophe().xmpp_stanza_get_child_by_name(stanza, name);
}

std::string text(Stanza* stanza) {
  if (!stanza) return {};
  char* value = strophe().xmpp_stanza_get_text(stanza);
  if (!value) return {};
  std::string out(value);
  // The text is a buffer allocated by libstrophe, so it is copied first and then released through
  // the stanza's own context.
  strophe().xmpp_free(strophe().xmpp_stanza_get_context(stanza), value);
  return out;
}

std::string bare(std::string_view jid) { return std::string(jid.substr(0, jid.find('/'))); }

std::string node(std::string_view jid) {
  // The resource is cut off first because it may itself contain '@': "example.org/a@b" has no
  // node.
  std::string_view address = std::string_view(jid).substr(0, jid.find('/'));
  auto at = address.find('@');
  return at == std::string_view::npos ? std::string() : std::string(address.substr(0, at));
}

std::string domain(std::string_view jid) {
  std::string_view address = std::string_view(jid).substr(0, jid.find('/'));
  auto at = address.find('@');
  // An address without '@' is all domain.
  return std::string(at == std::string_view::npos ? address : address.substr(at + 1));
}

}  // namespace qzv::xmppxml
