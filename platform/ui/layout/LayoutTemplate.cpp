/*
 * Reads a layout template from XML into a tree of nodes with their styles merged. The reader
 * collects the rules of the style blocks, builds the nodes while checking them against the element
 * kinds, and last puts the matching rules into each node's style. Unknown elements and refused
 * attribute values thus fail at reading, before a view is made. Faults found on the way leave as a
 * TemplateError with the file name and a line.
 */
#include "platform/ui/layout/LayoutTemplate.h"

#include "platform/ui/layout/CssParser.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/StyleValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qzv {

namespace {

// Serves one document, as rules_ gathers during the read. It keeps a view of the text and a
// reference to the kinds, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view xml, std::string fileName, const ElementKinds& kinds)
      : xml_(xml), fileName_(std::move(fileName)), kinds_(kinds) {}

  TemplateNode read() {
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so xml_ stays unchanged for lineOf() to count line
    // breaks in.
    pugi::xml_parse_result result = document.load_buffer(xml_.data(), xml_.size());
    if (!result) fail(lineOf(static_cast<std::ptrdiff_t>(result.offset)), std::string("malformed XML: ") + result.description());
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "template")
      fail(lineOf(root.offset_debug()), "the root element must be <template>, not <" + std::string(root.name()) + ">");

    TemplateNode owner;
    owner.element = "template";
    owner.line = lineOf(root.offset_debug());
    for (pugi::xml_attribute attribute : root.attributes()) {
      std::string_view name = attribute.name();
      if (name == "style") owner.style = declarations(attribute.value(), owner.line);
      else fail(owner.line, "unknown attribute \"" + std::string(name) + "\" on <template>");
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      // A <style> holds rules only directly under the root. Deeper down, element() looks it up
      // like any other name.
      if (std::string_view(child.name()) == "style") readRules(child);
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() == pugi::node_element && std::string_view(child.name()) != "style")
        owner.children.push_back(element(child));
    }
    // Done after the whole document is read, so a rule also reaches elements that stand before its
    // <style> block. The root itself takes no rules and keeps only its own style.
    resolve(owner, true);
    return owner;
  }

 private:
  [[noreturn]] void fail(int line, const std::string& message) const { throw TemplateError(fileName_, line, message); }

  int lineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(offset), xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  }

  StyleDeclarations declarations(std::string_view css, int line) const {
    try {
      return CssParser::parseDeclarations(css, line);
    } catch (const CssError& error) {
      fail(error.line(), error.what());
    }
  }

  void readRules(pugi::xml_node style) {
    for (pugi::xml_node text : style.children()) {
      // Each run of text or CDATA is parsed as a sheet of its own, so a rule must not run across
      // two of them.
      if (text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata) continue;
      try {
        auto parsed = CssParser::parseStyleSheet(text.value(), lineOf(text.offset_debug()));
        // Rules of all blocks go into one list in document order, which later decides between
        // equal specificities.
        for (auto& rule : parsed) rules_.push_back(std::move(rule));
      } catch (const CssError& error) {
        fail(error.line(), error.what());
      }
    }
  }

  TemplateNode element(pugi::xml_node xml) {
    TemplateNode node;
    node.element = xml.name();
    node.line = lineOf(xml.offset_debug());
    const ElementKind* kind = kinds_.find(node.element);
    if (!kind) fail(node.line, "unknown element <" + node.element + ">");
    for (pugi::xml_attribute attribute : xml.attributes()) {
      std::string name = attribute.name();
      std::string value = attribute.value();
      // Takes every attribute as written, the common ones included.
      node.rawAttributes.emplace_back(name, value);
      if (name == "id") node.id = value;
      else if (name == "class") node.classes = StyleValues::words(value);
      else if (name == "style") node.style = declarations(value, node.line);
      else if (name == "signal") node.signal = value;
      else if (name == "tag") {
        node.tag = StyleValues::integer(value);
        if (!node.tag) fail(node.line, "bad tag \"" + value + "\" on <" + node.element + ">");
      } else if (name == "interaction") {
        node.interaction = StyleValues::flag(value);
        if (!node.interaction) fail(node.line, "bad flag \"" + value + "\" for interaction");
      } else {
        // Reached only by names outside the common set, so a kind cannot give "id" or "style" a
        // meaning of its own.
        auto compiler = kind->attributes.find(name);
        if (compiler == kind->attributes.end())
          fail(node.line, "unknown attribute \"" + name + "\" on <" + node.element + ">");
        try {
          // The value is checked and compiled once here; the node keeps the resulting change
          // instead of the text.
          node.attributes.push_back(compiler->second(value));
        } catch (const CssError& error) {
          fail(node.line, std::string(error.what()) + " for attribute " + name);
        }
      }
    }
    // Only presence is checked, so an attribute with an empty value passes.
    for (const std::string& required : kind->requiredAttributes)
      if (!xml.attribute(required.c_str()))
        fail(node.line, "<" + node.element + "> needs the attribute \"" + required + "\"");
    std::string text;
    for (pugi::xml_node child : xml.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        // Text on both sides of child elements is joined: "a", a child, then "b" gives "ab".
        text += child.value();
      } else if (child.type() == pugi::node_element) {
        if (!kind->holdsChildren) fail(lineOf(child.offset_debug()), "<" + node.element + "> holds no elements");
        node.children.push_back(element(child));
      }
    }
    // The white space that merely indents child elements trims to nothing and leaves the text
    // unset.
    if (std::string trimmed = StyleValues::trimmed(text); !trimmed.empty()) node.text = trimmed;
    return node;
  }

  // Puts the matching rules before each element's own style, lowest
  // specificity first, in rule order at equal specificity.
  void resolve(TemplateNode& node, bool isOwner) {
    if (!isOwner) {
      struct Match {
        int specificity;
        std::size_t order;
        const CssRule* rule;
      };
      std::vector<Match> matches;
      for (std::size_t i = 0; i < rules_.size(); ++i) {
        // A rule counts once, at its best matching selector: "label, #commit" on a label with the
        // id commit gives 100, not 1. The start of -1 marks no match.
        int best = -1;
        for (const CssSelector& selector : rules_[i].selectors)
          if (selector.matches(node.element, node.id, node.classes)) best = std::max(best, selector.specificity());
        if (best >= 0) matches.push_back({best, i, &rules_[i]});
      }
      // The sort must be stable, since the comparison looks at specificity alone and relies on
      // matches being collected in rule order.
      std::stable_sort(matches.begin(), matches.end(),
                       [](const Match& a, const Match& b) { return a.specificity < b.specificity; });
      StyleDeclarations resolved;
      for (const Match& match : matches)
        resolved.insert(resolved.end(), match.rule->declarations.begin(), match.rule->declarations.end());
      resolved.insert(resolved.end(), node.style.begin(), node.style.end());
      node.style = std::move(resolved);
    }
    for (TemplateNode& child : node.children) resolve(child, false);
  }

  std::string_view xml_;
  std::string fileName_;
  const ElementKinds& kinds_;
  std::vector<CssRule> rules_;
};

}  // namespace

std::shared_ptr<const LayoutTemplate> LayoutTemplate::read(const std::filesystem::path& file, const ElementKinds& kinds) {
  // Binary mode keeps the bytes as stored, without line-end translation.
  std::ifstream in(file, std::ios::binary);
  std::string name = file.filename().string();
  if (!in) throw TemplateError(name, 0, "cannot read layout template " + file.string());
  std::stringstream content;
  content << in.rdbuf();
  return parse(content.str(), name, kinds);
}

std::shared_ptr<const LayoutTemplate> LayoutTemplate::parse(std::string_view xml, std::string fileName,
                                                            const ElementKinds& kinds) {
  // The reader gets a copy of the name because the original is moved into the template on the next
  // line.
  TemplateNode root = Reader(xml, fileName, kinds).read();
  return std::shared_ptr<const LayoutTemplate>(new LayoutTemplate(std::move(fileName), std::move(root)));
}

}  // namespace qzv
