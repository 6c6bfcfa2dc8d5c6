// Fills the "%@" places of a text pattern (a localized format such as
// "%@ 申请加入群组 %@") with texts, in order, each as a bidirectional
// isolate (the texts come from outside: names, titles, messages). A place
// without a text stays empty; texts without a place are dropped. Free
// function; any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qzv {

std::string formatObjects(std::string_view pattern, std::initializer_list<std::string_view> texts);

}  // namespace qzv
