// Creating an instant-messaging group: a name ("#groupName"), a description
// ("#groupDescribe"), the public switch ("#publicSwitch") and the member
// switch ("#memberSwitch"), whose two states give the group's style. The bar
// button "group.create.addOccupant" refuses an empty name with an alert and
// otherwise opens the contact selection; its done answer creates the group
// with the chosen buddies as invitees and the welcome text
// "group.somebodyInvite" (the signed-in name, then the group name), under
// the "group.create.ongoing" progress. Success shows "group.create.success"
// and goes back; failure shows "group.create.fail" and keeps the inputs.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "imadmin/EMChooseViewDelegate.h"
#include "platform/im/ImGroup.h"

#include <memory>

namespace qzv {

class EMTextView;
class Label;
class Switch;
class TextField;

class CreateGroupViewController : public BaseViewController, public EMChooseViewDelegate {
 public:
  static constexpr std::string_view declaredClass = "CreateGroupViewController";
  explicit CreateGroupViewController(Application& app);

  // The style of (public, members may invite).
  static ImGroupStyle styleFor(bool isPublic, bool isMemberOn);
  // The key of the member label for the two states.
  static const char* memberLabelKey(bool isPublic, bool isMemberOn);

  bool isPublic() const { return isPublic_; }
  bool isMemberOn() const { return isMemberOn_; }
  TextField* textField() const { return textField_.get(); }
  EMTextView* textView() const { return textView_.get(); }
  Switch* groupTypeSwitch() const { return groupTypeSwitch_.get(); }
  Switch* groupMemberSwitch() const { return groupMemberSwitch_.get(); }
  Label* groupTypeLabel() const { return groupTypeLabel_.get(); }
  Label* groupMemberTitleLabel() const { return groupMemberTitleLabel_.get(); }
  Label* groupMemberLabel() const { return groupMemberLabel_.get(); }

  void groupTypeChange();
  void groupMemberChange();
  void addContacts();

  void viewControllerDidFinishSelectedSources(EMChooseViewController& chooser,
                                              const std::vector<std::any>& selected) override;

 protected:
  void viewDidLoad() override;
  void rightTouched() override { addContacts(); }

 private:
  std::shared_ptr<Label> makeLabel(Rect frame, Points fontSize, bool grey);

  bool isPublic_ = false;
  bool isMemberOn_ = false;
  std::shared_ptr<View> switchView_;
  std::shared_ptr<TextField> textField_;
  std::shared_ptr<EMTextView> textView_;
  std::shared_ptr<Switch> groupTypeSwitch_;
  std::shared_ptr<Label> groupTypeLabel_;
  std::shared_ptr<Label> groupMemberTitleLabel_;
  std::shared_ptr<Switch> groupMemberSwitch_;
  std::shared_ptr<Label> groupMemberLabel_;
};

}  // namespace qzv
