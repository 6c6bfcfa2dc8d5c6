// The mail composer page: the draft's addressees (comma separated),
// subject and body in fields the person may edit; "发送" sends, "取消"
// offers "删除草稿" (cancel), "存储草稿" (save) or going on with "取消".
// Answers the mail composer with the choice and the draft as edited.
//
// Made with Board::make and shown by BoardMailComposerPresenter. Main-loop thread only.
#pragma once

#include "platform/device/MailComposerPresenter.h"
#include "platform/ui/services/ServicePage.h"

#include <functional>

namespace qzv {

class MailComposerBoard : public ServicePage {
 public:
  MailComposerBoard(Application& app, MailDraft draft, std::function<void(MailChoice, MailDraft)> decide);

  // The draft as the fields hold it now.
  MailDraft editedDraft();

 protected:
  void createViews() override;
  void rightTouched() override;
  void leftTouched() override;

 private:
  void finish(MailChoice choice);

  MailDraft draft_;
  std::function<void(MailChoice, MailDraft)> decide_;
};

}  // namespace qzv
