/*
 * Runs a two-state switch that acts before the server answers: change() applies the choice locally
 * and sends it, then the reply handlers confirm or undo it. show_ is the value on display and
 * accepted_ the last one confirmed; they part only in change(), and either outcome makes them
 * equal again. load() must have bound findModel_ before a switch is handled. Without an ImClient
 * the marks and the request still work.
 */
#include "social/GroupMessageManageBoard_iPhone.h"

#include "common/PageLook.h"
#include "platform/im/ImClient.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupRecord.h"
#include "social/GroupSwitchStore.h"

namespace qzv {

// accepted_ copies the member show_, since the parameter has been moved from; this relies on show_
// being declared first.
GroupMessageManageBoard_iPhone::GroupMessageManageBoard_iPhone(Application& app, std::string show, std::string gid,
                                                               std::string hxGid)
    : Board(app), show_(std::move(show)), accepted_(show_), gid_(std::move(gid)), hxGid_(std::move(hxGid)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "open", [this](ViewSignal&) { change(true); });
  handle(declaredClass, "close", [this](ViewSignal&) { change(false); });
  onReply(
      FindController::setPrompt,
      [this](const ApiReply&) {
        accepted_ = show_;
        GroupSwitchStore::save(this->app(), gid_, show_);
        this->app().shared<ToastCenter>().showMessage(*this, "设置成功。");
      },
      {.whenNotAccepted =
           [this] {
             // Restored first, as the marks and the push flag are derived from it. If "1" was
             // accepted and closing is refused, show_ returns from "0" to "1", the open mark comes
             // back and pushes are no longer ignored.
             show_ = accepted_;
             const bool on = isOn(show_);
             mark(on);
             ignorePush(!on);
           }});
}

void GroupMessageManageBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void GroupMessageManageBoard_iPhone::createViews() { PageLook::apply(*this, "群消息设置"); }

bool GroupMessageManageBoard_iPhone::isOn(const std::string& show) const {
  // A named local because GroupRecord keeps only a reference to it. Going through GroupRecord
  // applies the same rule as for a whole record: "2" is on, "0" is off.
  Json record = {{"group_show", show}};
  return GroupRecord(record).messageSwitchOn();
}

void GroupMessageManageBoard_iPhone::mark(bool on) {
  query("#openImg").image(std::string(on ? chosenImage : otherImage));
  query("#closeImg").image(std::string(on ? otherImage : chosenImage));
}

void GroupMessageManageBoard_iPhone::ignorePush(bool ignore) {
  if (ImClient* im = app().find<ImClient>()) im->ignoreGroupPush(ImGroupId(hxGid_), ignore, [](const auto&) {});
}

// Blocking is brought in line with show_ only here; change() touches just the push-ignore flag.
void GroupMessageManageBoard_iPhone::willAppear() {
  const bool on = isOn(show_);
  mark(on);
  ImClient* im = app().find<ImClient>();
  if (!im) return;
  if (on)
    im->unblockGroup(ImGroupId(hxGid_), [](const auto&) {});
  else
    im->blockGroup(ImGroupId(hxGid_), [](const auto&) {});
}

void GroupMessageManageBoard_iPhone::change(bool on) {
  ignorePush(!on);
  mark(on);
  // Becomes a single digit, so a page opened with "2" holds "1" after switching on.
  show_.assign(1, on ? '1' : '0');
  findModel_->setPrompt({{"gid", gid_}, {"prompt", show_}}, this);
}

}  // namespace qzv
