/*
 * Shows a title, text and image mark above a grid of share targets and answers with the one
 * touched. createViews() fills the fields and buildTargets() makes a button per target, whose
 * action calls finish(). The cancel signal also goes through finish(), with nullopt, which is what
 * the fallback gives too.
 */
#include "platform/ui/services/ShareSheetBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {
constexpr Points kGap = 20;
constexpr Color kTile = Color::rgb(200, 100, 240);
}  // namespace

std::string ShareSheetBoard::targetTitle(ShareTarget target) {
  switch (target) {
    case ShareTarget::sinaWeibo: return "新浪微博";
    case ShareTarget::tencentWeibo: return "腾讯微博";
    case ShareTarget::wechatSession: return "微信好友";
    case ShareTarget::wechatTimeline: return "微信朋友圈";
    case ShareTarget::qzone: return "QQ空间";
    case ShareTarget::qq: return "QQ";
  }
  // Reached only for a value outside the cases above; the title is then empty.
  return {};
}

ShareSheetBoard::ShareSheetBoard(Application& app, ShareSheet sheet,
                                 std::function<void(std::optional<ShareTarget>)> decide)
    : ServicePage(app), sheet_(std::move(sheet)), decide_(std::move(decide)) {
  declareClass("ShareSheetBoard");
  setFallback([decide = decide_] { decide(std::nullopt); });
  handle("ShareSheetBoard", "cancel", [this](ViewSignal&) { finish(std::nullopt); });
}

void ShareSheetBoard::createViews() {
  setTitle("分享");
  showNavigationBar();
  query("#shareTitle").text(sheet_.title);
  query("#shareText").text(sheet_.text);
  query("#shareImage").hidden(!sheet_.hasImage);
  buildTargets();
}

void ShareSheetBoard::buildTargets() {
  View* area = query("#targets").view();
  // Without the area no tiles are made, and the sheet can still be cancelled.
  if (!area) return;
  // The area spans the screen; it has no frame yet while the views are made.
  Points left = (app().shared<Screen>().size().width - 3 * tileSize - 2 * kGap) / 2;
  // Tiles follow the order of sheet_.targets, and a target listed twice gets two tiles with the
  // same id.
  for (std::size_t i = 0; i < sheet_.targets.size(); ++i) {
    ShareTarget target = sheet_.targets[i];
    auto tile = View::make<Button>();
    tile->setId("share-" + shareTargetKey(target));
    tile->setTitle(targetTitle(target));
    tile->setTitleColor(Color::white(1));
    tile->setBackgroundColor(kTile);
    tile->mutableStyle().cornerRadius = 10;
    tile->mutableStyle().font = Font{"", 13, false};
    tile->mutableStyle().textAlignment = TextAlignment::center;
    // Rows fill from the left, three to a row: index 4 gives column 4 % 3 = 1 and row 4 / 3 = 1,
    // the middle of the second row. The left margin centres a full row, so a shorter one stays
    // left-aligned.
    Points column = static_cast<Points>(i % 3);
    Points row = static_cast<Points>(i / 3);
    tile->setFrame({left + column * (tileSize + kGap), row * (tileSize + kGap), tileSize, tileSize});
    // target is captured by value because the loop variable is gone when the touch arrives.
    tile->addAction(ControlEvent::touchUpInside, [this, target] { finish(target); });
    area->addSubview(tile);
  }
}

void ShareSheetBoard::finish(std::optional<ShareTarget> target) {
  // Copies of decide_ and target let the answer run after the page has closed.
  answer([decide = decide_, target] { decide(target); });
}

}  // namespace qzv
