// The two tabs of the post detail: "#replay" "评论（n）" and "#good"
// "点赞（n）" with the post's comment and like counts (data: the post). The
// setting "activeType" ("replay" or "good") says which tab looks chosen; a
// tap on a tab writes it, styles the tabs at once and raises GETREPLY or
// GETGOODS.
//
// Owned by the detail's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class FindActiveDetailMeddleCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveDetailMeddleCell_iPhone";
  static constexpr Points height = 40;
  static constexpr const char* typeSetting = "activeType";

  explicit FindActiveDetailMeddleCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;

 private:
  void choose(const char* type, const char* raised);
  void styleTabs();
};

}  // namespace qzv
