// Text from outside (a member's name, a group's title, a message) placed
// into a composed text: wrapped as a bidirectional isolate (U+2068 … U+2069),
// so that its direction marks cannot reorder the text around it.
//
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

// `text` between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE; the
// isolate marks it carries itself (U+2066 to U+2069) are dropped, so none
// can close the isolate early. Empty text stays empty.
std::string isolated(std::string_view text);

// `text` without its isolate marks (U+2066 to U+2069): what a reader sees,
// since the marks draw nothing.
std::string withoutIsolates(std::string_view text);

}  // namespace qzv
