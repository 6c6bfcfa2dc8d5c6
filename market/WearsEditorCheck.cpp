/*
 * Runs the checks in turn and returns the tip of the first that fails, so an empty text gets its
 * own tip before its format is tested. The tips are string literals and stay valid after the call.
 */
#include "market/WearsEditorCheck.h"

#include "common/TextWeight.h"
#include "platform/core/TextPattern.h"

namespace qzv {

std::optional<std::string_view> WearsEditorCheck::failure(const Product& p) {
  if (!p.hasPhotos) return "商品图片列表不能为空！";
  if (p.name.empty()) return "标题不能为空！";
  if (p.detail.empty()) return "描述不能为空！";
  // The limit itself passes: a weight of 400 is accepted, 401 is not.
  if (convertToInt(p.detail) > maxDetailWeight) return "描述不得大于200个字或400个字符！";
  if (p.number.empty()) return "数量不能为空！";
  if (!TextPattern::wholeNumber().matchesWhole(p.number)) return "数量输入格式不正确！";
  if (p.price.empty()) return "价格不能为空！";
  if (!TextPattern::price().matchesWhole(p.price)) return "价格输入格式不正确！";
  if (!p.hasCategory) return "分类不能为空！";
  return std::nullopt;
}

std::optional<std::string_view> WearsEditorCheck::optionFailure(std::string_view name, std::string_view price) {
  if (name.empty()) return "描述不能为空！";
  if (price.empty()) return "价格不能为空！";
  if (!TextPattern::price().matchesWhole(price)) return "请输入正确的价格！";
  return std::nullopt;
}

}  // namespace qzv
