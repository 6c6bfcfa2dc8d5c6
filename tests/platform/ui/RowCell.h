// A list row for the tests: shows its data's "name", turns its template's
// "del" into its own "DELETE" with its data, and counts its layouts.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv::test {

class RowCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "RowCell_iPhone";
  explicit RowCell(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
    handle(declaredClass, "del", [this](ViewSignal&) { raise("DELETE", data()); });
  }

  int layouts = 0;
  std::vector<std::string> hooks;

 protected:
  void dataDidChange() override {
    hooks.push_back("dataDidChange");
    query("#name").text(textAt(data(), "name"));
  }
  void layoutDidFinish() override {
    ++layouts;
    hooks.push_back("layoutDidFinish");
  }
};

}  // namespace qzv::test
