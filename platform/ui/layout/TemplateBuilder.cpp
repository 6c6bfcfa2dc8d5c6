/*
 * Turns a parsed template into views, depth first. build() styles the owner, then buildChildren()
 * makes a view for each node, configures it, fills it with its own children and only then hands it
 * to its parent.
 */
#include "platform/ui/layout/TemplateBuilder.h"

#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/LayoutTemplate.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/view/View.h"

namespace qzv {

namespace {

void buildChildren(const TemplateNode& parent, const LayoutTemplate& layout, const ElementKinds& kinds,
                   View& into, const std::string& signalClass) {
  for (const TemplateNode& node : parent.children) {
    const ElementKind* kind = kinds.find(node.element);
    if (!kind) throw TemplateError(layout.fileName(), node.line, "unknown element <" + node.element + ">");
    std::shared_ptr<View> view;
    try {
      view = kind->make(node);
    } catch (const TemplateError&) {
      // Already carries a file and line. TemplateError is a std::exception too, so without this
      // handler the next one would wrap the message a second time.
      throw;
    } catch (const std::exception& error) {
      throw TemplateError(layout.fileName(), node.line, error.what());
    }
    if (!view) throw TemplateError(layout.fileName(), node.line, "<" + node.element + "> could not be made");
    view->setId(node.id);
    view->setStyleClasses(node.classes);
    if (node.tag) view->setTag(*node.tag);
    if (!node.signal.empty()) view->setSignalName(node.signal);
    view->setSignalClass(signalClass);
    if (node.interaction) view->setUserInteractionEnabled(*node.interaction);
    // Set before the attributes and the style, so that a style naming another placement can
    // replace it.
    view->mutableBox().placement = Placement::flow;
    for (const auto& attribute : node.attributes) attribute(*view);
    if (node.text) view->setText(*node.text);
    view->setTemplateStyle(node.style);
    buildChildren(node, layout, kinds, *view, signalClass);
    into.addSubview(std::move(view));
  }
}

}  // namespace

void TemplateBuilder::build(const LayoutTemplate& layout, const ElementKinds& kinds, View& owner,
                            const std::string& signalClass) {
  // The owner is placed by whoever holds it; its template may size it but not move it.
  Placement placement = owner.box().placement;
  owner.setTemplateStyle(layout.root().style);
  // The template's style may have changed the placement, so the saved value goes back before the
  // children are built.
  owner.mutableBox().placement = placement;
  buildChildren(layout.root(), layout, kinds, owner, signalClass);
  owner.setNeedsLayout();
}

}  // namespace qzv
