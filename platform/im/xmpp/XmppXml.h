// Small helpers for the XML of stanzas: escaping of text put into XML, reads of
// a received stanza's attributes, children and text, and the parts of an
// address ("node@domain/resource"). Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

struct _xmpp_stanza_t;

namespace qzv::xmppxml {

using Stanza = struct ::_xmpp_stanza_t;

// `text` fit for element text and attribute values (quoted with ').
std::string escape(std::string_view text);

// The attribute `name`, empty when absent.
std::string attribute(Stanza* stanza, const char* name);
// The first child of that name and namespace (any namespace when null).
Stanza* child(Stanza* stanza, const char* name, const char* ns = nullptr);
// True when `stanza` is an element of that name.
bool named(Stanza* stanza, const char* name);
// The first child of `stanza` after `child`, or the first one for null.
Stanza* nextChild(Stanza* stanza, Stanza* child);
// Calls `visit` with each child element of `parent` named `name`.
template <class Visit>
void eachChild(Stanza* parent, const char* name, Visit visit) {
  if (!parent) return;
  for (Stanza* item = nextChild(parent, nullptr); item; item = nextChild(parent, item))
    if (named(item, name)) visit(item);
}
// The text inside `stanza`, empty for none.
std::string text(Stanza* stanza);

// "node@domain" of an address; the node alone; the domain alone.
std::string bare(std::string_view jid);
std::string node(std::string_view jid);
std::string domain(std::string_view jid);

}  // namespace qzv::xmppxml
