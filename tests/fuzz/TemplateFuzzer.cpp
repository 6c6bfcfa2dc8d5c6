// Fuzzes the layout template reader: the input as a template file. A
// template that reads (no TemplateError) must also build into an owner
// view and lay out at the screen's size, as its reader promises; the cell
// classes it names are added first (a start-up adds the real ones), so
// that building has nothing left to refuse. Anything that escapes, or any
// memory fault, is a finding.
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/LayoutTemplate.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/view/View.h"
#include "tests/fuzz/FuzzApplication.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// A cell of any class the input names, without a template of its own.
class AnyCell final : public qzv::TemplateCell {
 public:
  explicit AnyCell(qzv::Application& app) : TemplateCell(app) { setTemplateOptional(); }
};

void addCellClasses(const qzv::TemplateNode& node, qzv::CellClasses& classes) {
  if (const std::string* type = node.attribute("type"); type && node.element == "cell")
    if (!classes.has(*type))
      classes.add(*type, [](qzv::Application& app) { return qzv::TemplateCell::make<AnyCell>(app); });
  for (const qzv::TemplateNode& child : node.children) addCellClasses(child, classes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qzv;
  static ElementKinds& kinds = fuzz::fuzzApplication().shared<ElementKinds>();
  std::shared_ptr<const LayoutTemplate> layout;
  try {
    layout = LayoutTemplate::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", kinds);
  } catch (const TemplateError&) {
    return 0;
  }
  addCellClasses(layout->root(), fuzz::fuzzApplication().shared<CellClasses>());
  auto owner = View::make<View>();
  owner->setFrame({0, 0, 320, 568});
  TemplateBuilder::build(*layout, kinds, *owner, "FuzzBoard");
  owner->layoutIfNeeded();
  fuzz::fuzzApplication().log().clear();
  return 0;
}
