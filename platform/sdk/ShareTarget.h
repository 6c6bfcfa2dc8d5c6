// The places a share can go, in the order the share sheet lists them, with
// the key that names each in a share's response data and the platform name
// the usage analytics report uses for it. Plain values; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

enum class ShareTarget { sinaWeibo, tencentWeibo, wechatSession, wechatTimeline, qzone, qq };

// Sina Weibo, Tencent Weibo, WeChat friend, WeChat moments, Qzone, QQ.
const std::vector<ShareTarget>& allShareTargets();

// "sina", "tencent", "wxsession", "wxtimeline", "qzone", "qq".
std::string shareTargetKey(ShareTarget target);
std::optional<ShareTarget> shareTargetFromKey(std::string_view key);

// The analytics platform of the same service ("SinaWeibo", "TencentWeibo",
// "WechatSession", "WechatTimeline", "Qzone", "QQ").
std::string analyticsPlatform(ShareTarget target);

bool isWeChatTarget(ShareTarget target);

}  // namespace qzv
