/*
 * Answers share requests by writing each item as a folder on disk and reporting the outcome
 * through the main loop. Both ways in, the sheet and the direct WeChat session, meet in share(),
 * which checks registration and connection, and in finish(), which posts the response. The
 * application key, title and WeChat settings are state that share() reads when it runs, so they
 * have to be set before it.
 */
#include "platform/sdk/OutboxSocialShare.h"

#include "platform/sdk/ShareSheetPresenter.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/ImageFile.h"

#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace qzv {
namespace {

ShareResponse failure(std::string error) {
  ShareResponse response;
  response.responseCode = ShareResponseCode::failed;
  response.error = std::move(error);
  return response;
}

std::string isoTime(TimePoint moment) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

OutboxSocialShare::OutboxSocialShare(Application& app) : OutboxSocialShare(app, DeviceFolders::of(app).shareOutbox) {}

OutboxSocialShare::OutboxSocialShare(Application& app, std::filesystem::path outbox)
    : app_(app), outbox_(std::move(outbox)) {}

void OutboxSocialShare::connectWeChat(const std::string& appId, const std::string& appSecret,
                                      const std::string& sharePage) {
  weChatAppId_ = appId;
  sharePage_ = sharePage;
  // The secret only proves the client to WeChat's servers, which this machine never reaches.
  weChatConnected_ = !appId.empty() && !appSecret.empty();
}

void OutboxSocialShare::finish(ShareFinished finished, ShareResponse response) {
  // Posted even for failures known at once, so the callback does not run inside the call that
  // asked for it. The weak pointer drops the answer if this object is gone by then.
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), finished = std::move(finished),
                    response = std::move(response)] {
    if (!alive.expired() && finished) finished(response);
  });
}

void OutboxSocialShare::presentShareSheet(const std::string& appKey, const ShareContent& content,
                                          const std::vector<ShareTarget>& targets, ShareFinished finished) {
  if (appKey_.empty() || appKey != appKey_)
    return finish(std::move(finished), failure("the sharing library is not registered with this application key"));
  if (targets.empty()) return finish(std::move(finished), failure("the share sheet has no target"));
  auto* presenter = app_.find<ShareSheetPresenter>();
  if (!presenter) return finish(std::move(finished), failure("no share sheet page is installed"));
  ShareSheet sheet{title_, content.text, !content.image.empty(), targets};
  // Shared because std::function may copy the lambda: with a plain bool each copy would have its
  // own flag and could answer again.
  auto once = std::make_shared<bool>(false);
  presenter->present(sheet, [this, alive = std::weak_ptr<bool>(alive_), once, targets, content,
                             finished = std::move(finished)](std::optional<ShareTarget> picked) mutable {
    // The alive test comes first because the presenter may call after this object is destroyed,
    // when its members must not be touched.
    if (alive.expired() || *once) return;
    *once = true;
    if (!picked) {
      ShareResponse cancelled;
      cancelled.responseCode = ShareResponseCode::cancelled;
      return finish(std::move(finished), std::move(cancelled));
    }
    if (std::find(targets.begin(), targets.end(), *picked) == targets.end())
      return finish(std::move(finished), failure("the picked target was not on the sheet"));
    finish(std::move(finished), share(*picked, content));
  });
}

void OutboxSocialShare::postToWeChatSession(const ShareContent& content, ShareFinished finished) {
  finish(std::move(finished), share(ShareTarget::wechatSession, content));
}

bool OutboxSocialShare::handleOpenUrl(const std::string& address) {
  auto colon = address.find(':');
  return weChatConnected_ && colon != std::string::npos && lower(address.substr(0, colon)) == lower(weChatAppId_);
}

ShareResponse OutboxSocialShare::share(ShareTarget target, const ShareContent& content) {
  if (appKey_.empty()) return failure("the sharing library is not registered");
  if (isWeChatTarget(target) && !weChatConnected_) return failure("WeChat is not connected");
  std::string key = shareTargetKey(target);
  auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(app_.now().time_since_epoch()).count();
  // The serial keeps shares of the same millisecond apart: at 5000 the first two names begin
  // 5000-1- and 5000-2-, followed by the target's key.
  std::string name = std::to_string(stamp) + "-" + std::to_string(++serial_) + "-" + key;
  auto folder = outbox_ / name;
  // Built beside its final place, so the closing rename stays within one folder and the final name
  // appears only with the complete item.
  auto building = outbox_ / ("." + name + ".partial");
  std::error_code code;
  // Clears a leftover of the same name, which can exist because the serial restarts with each new
  // object.
  std::filesystem::remove_all(building, code);
  // A WeChat share without an address falls back to the share page; other targets keep the empty
  // address. The image stays null unless a picture is written below.
  Json item = {{"target", key},
               {"title", title_},
               {"text", content.text},
               {"url", content.url.empty() && isWeChatTarget(target) ? sharePage_ : content.url},
               {"image", nullptr},
               {"time", isoTime(app_.now())}};
  auto abandon = [&](const std::string& error) {
    std::error_code ignored;
    std::filesystem::remove_all(building, ignored);
    return failure("cannot write the shared item: " + error);
  };
  if (!content.image.empty()) {
    auto image = ImageFile::writePng(building / "image.png", content.image);
    if (!image) return abandon(image.error());
    item["image"] = "image.png";
  }
  auto written = AtomicFile::write(building / "item.json", toPrettyJsonText(item));
  if (!written) return abandon(written.error());
  // Comes last, once the picture and item.json are in place. It sets the code anew, so an error
  // from clearing leftovers does not count here.
  std::filesystem::rename(building, folder, code);
  if (code) return abandon(code.message());
  ShareResponse response;
  response.responseCode = ShareResponseCode::done;
  response.data = Json::object({{key, {{"outbox", folder.string()}}}});
  return response;
}

}  // namespace qzv
