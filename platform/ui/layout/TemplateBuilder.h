// Makes the views of a LayoutTemplate inside their owner (a board's root
// view or a template cell): the <template> element's style goes to the
// owner, each element becomes a view of its kind with its id, classes,
// tag, signal, attributes, text and style, placed in the flow unless its
// style says otherwise. The signals of the elements carry `signalClass`
// (the owner's class).
//
// Stateless; main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class ElementKinds;
class LayoutTemplate;
class View;

class TemplateBuilder {
 public:
  // Throws TemplateError naming the template's file and the element's line
  // when an element cannot be made (a cell class nobody added).
  static void build(const LayoutTemplate& layout, const ElementKinds& kinds, View& owner,
                    const std::string& signalClass);
};

}  // namespace qzv
