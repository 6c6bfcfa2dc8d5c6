/*
 * Ties each share target to its response key and its analytics name in one constant table, which
 * the ordered list, the lookups by target and the lookup by key all read.
 */
#include "platform/sdk/ShareTarget.h"

#include <array>

namespace qzv {
namespace {

struct TargetNames {
  ShareTarget target;
  const char* key;
  const char* platform;
};

// The row order is the order allShareTargets returns. The size is written out, so a new target
// needs both a row and a larger count.
constexpr std::array<TargetNames, 6> table = {{
    {ShareTarget::sinaWeibo, "sina", "SinaWeibo"},
    {ShareTarget::tencentWeibo, "tencent", "TencentWeibo"},
    {ShareTarget::wechatSession, "wxsession", "WechatSession"},
    {ShareTarget::wechatTimeline, "wxtimeline", "WechatTimeline"},
    {ShareTarget::qzone, "qzone", "Qzone"},
    {ShareTarget::qq, "qq", "QQ"},
}};

const TargetNames& namesOf(ShareTarget target) {
  for (const auto& names : table)
    if (names.target == target) return names;
  return table[0];
}

}  // namespace

const std::vector<ShareTarget>& allShareTargets() {
  // Built from the table on the first call and kept for the whole run, so the returned reference
  // stays valid.
  static const std::vector<ShareTarget> targets = [] {
    std::vector<ShareTarget> list;
    for (const auto& names : table) list.push_back(names.target);
    return list;
  }();
  return targets;
}

std::string shareTargetKey(ShareTarget target) { return namesOf(target).key; }

std::optional<ShareTarget> shareTargetFromKey(std::string_view key) {
  // The match is exact and case-sensitive: "qq" is found, "QQ" gives nullopt.
  for (const auto& names : table)
    if (key == names.key) return names.target;
  return std::nullopt;
}

std::string analyticsPlatform(ShareTarget target) { return namesOf(target).platform; }

bool isWeChatTarget(ShareTarget target) {
  return target == ShareTarget::wechatSession || target == ShareTarget::wechatTimeline;
}

}  // namespace qzv
