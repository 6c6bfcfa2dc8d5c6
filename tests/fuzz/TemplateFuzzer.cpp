// Fuzzes the layout template reader: the input as a template file. A
// template that reads (no TemplateError) must also build into an owner
// view and lay out at the screen's size, as its reader promises; anything
// else that escapes, or any memory fault, is a finding.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qzv;
  static ElementKinds& kinds = fuzz::fuzzApplication().shared<ElementKinds>();
  std::shared_ptr<const LayoutTemplate> layout;
  try {
    layout = LayoutTemplate::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", kinds);
  } catch (const TemplateError&) {
    return 0;
  }
  auto owner = View::make<View>();
  owner->setFrame({0, 0, 320, 568});
  TemplateBuilder::build(*layout, kinds, *owner, "FuzzBoard");
  owner->layoutIfNeeded();
  fuzz::fuzzApplication().log().clear();
  return 0;
}
