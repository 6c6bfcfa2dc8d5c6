// The style sheet every web page starts from: how HTML elements show when
// the page says nothing (blocks, headings, lists, tables, links). Stateless.
#pragma once

namespace qzv {

class HtmlDefaultStyle {
 public:
  static const char* css();
};

}  // namespace qzv
