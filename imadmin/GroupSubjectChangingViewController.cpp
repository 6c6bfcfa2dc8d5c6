/*
 * Edits a copy of the group's subject and sends it through the client. Ownership, settled in the
 * constructor, decides whether the field can be edited and the save button exists, and save checks
 * it again because it is public. saving_ spans the time from request to answer; a good answer
 * replaces group_ and closes the screen.
 */
#include "imadmin/GroupSubjectChangingViewController.h"

#include "imadmin/GroupRights.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/TextField.h"

#include <algorithm>
#include <cctype>

namespace qzv {

namespace {

// True for an empty text too, as all_of holds on an empty range. The characters are taken as
// unsigned char because isspace is undefined for negative values, which bytes of non-ASCII text
// can be.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

GroupSubjectChangingViewController::GroupSubjectChangingViewController(Application& app, ImGroup group)
    : BaseViewController(app), group_(std::move(group)), isOwner_(GroupRights::isOwner(app, group_)) {
  declareClass(declaredClass);
  navigationItem().setTitle(ImTexts::text(app, "title.groupSubjectChanging"));
  showBackButton();
  if (isOwner_) {
    navigationItem().setButton(BarSide::right,
                               BarButton::text(ImTexts::text(app, "save"), Color::rgb(32, 134, 158), {50, 44}));
  }
  // The return key only ends the editing; it does not save.
  handle("RETURN", [this](ViewSignal&) {
    if (subjectField_) subjectField_->resignFirstResponder();
  });
}

void GroupSubjectChangingViewController::rightTouched() {
  if (isOwner_) save();
}

void GroupSubjectChangingViewController::viewDidLoad() {
  subjectField_ = View::make<TextField>();
  subjectField_->setId("subjectField");
  subjectField_->setFrame({20, 80, view()->bounds().width - 40, 40});
  subjectField_->mutableStyle().cornerRadius = 5;
  subjectField_->mutableStyle().borderWidth = 1;
  subjectField_->mutableStyle().borderColor = Color::white(0.8);
  subjectField_->setPlaceholder("Please input group name");
  subjectField_->setText(group_.subject);
  subjectField_->setEnabled(isOwner_);
  view()->addSubview(subjectField_);
}

void GroupSubjectChangingViewController::backAction() {
  if (subjectField_) subjectField_->resignFirstResponder();
  goBack();
}

void GroupSubjectChangingViewController::save() {
  ImClient* client = app().find<ImClient>();
  if (!client || !isOwner_ || !subjectField_ || saving_) return;
  const std::string subject = subjectField_->text();
  // The check only refuses: a name such as " a " passes and is sent with its spaces.
  if (isBlank(subject)) return;
  saving_ = true;
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.showHudInView(*this, *view(), "");
  client->changeGroupSubjectAsync(subject, group_.groupId, guarded([this](const ImResult<ImGroup>& group) {
    // Cleared before the result is looked at, so that after an error the owner can save again.
    saving_ = false;
    ScreenHud& hud = app().shared<ScreenHud>();
    hud.hideHud(*this);
    if (!group) {
      hud.showHint(group.error().description);
      return;
    }
    group_ = group.value();
    subjectField_->resignFirstResponder();
    goBack();
  }));
}

}  // namespace qzv
