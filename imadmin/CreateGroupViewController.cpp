/*
 * Builds the group form, keeps the two switch states in isPublic_ and isMemberOn_, and turns them
 * and the typed texts into an ImGroupDraft for the client. A flip of either switch ends in
 * groupMemberChange, which keeps the member label in step with the flags. The right bar button
 * leads to addContacts, which pushes the selection screen with this controller as its delegate.
 * The chosen records come back through viewControllerDidFinishSelectedSources, which reads the
 * fields and flags at that moment and sends the draft, so both must outlast the selection.
 */
#include "imadmin/CreateGroupViewController.h"

#include "imadmin/ContactSelectionViewController.h"
#include "imadmin/EMTextView.h"
#include "imadmin/GroupRights.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImBuddy.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextField.h"

namespace qzv {

namespace {

const Color kFieldBorder = Color::white(0.8);

}  // namespace

// Sets up only the navigation bar and the RETURN signal. The fields and switches stay null until
// viewDidLoad, which is why addContacts and the selection's answer test textField_ before using
// the form.
CreateGroupViewController::CreateGroupViewController(Application& app) : BaseViewController(app) {
  declareClass(declaredClass);
  navigationItem().setTitle(ImTexts::text(app, "title.createGroup"));
  showBackButton();
  BarButton add = BarButton::text(ImTexts::text(app, "group.create.addOccupant"), Color::rgb(32, 134, 158), {60, 44});
  navigationItem().setButton(BarSide::right, add);
  handle("RETURN", [this](ViewSignal&) { view()->endEditing(); });
}

// The member switch means something different for each type: in a public group, on lets people
// join without approval; in a private one, on lets members invite. So (true, false) gives
// publicJoinNeedApproval and (false, true) gives privateMemberCanInvite.
ImGroupStyle CreateGroupViewController::styleFor(bool isPublic, bool isMemberOn) {
  if (isPublic) return isMemberOn ? ImGroupStyle::publicOpenJoin : ImGroupStyle::publicJoinNeedApproval;
  return isMemberOn ? ImGroupStyle::privateMemberCanInvite : ImGroupStyle::privateOnlyOwnerInvite;
}

// The first index is the type and the second the switch, paired as in styleFor: (true, false)
// reads keys[1][0], "group.create.needApply", beside publicJoinNeedApproval. Change the two
// together, or the label will describe another style than the one created.
const char* CreateGroupViewController::memberLabelKey(bool isPublic, bool isMemberOn) {
  static constexpr const char* keys[2][2] = {
      {"group.create.unallowedOccupantInvite", "group.create.allowedOccupantInvite"},
      {"group.create.needApply", "group.create.open"}};
  return keys[isPublic ? 1 : 0][isMemberOn ? 1 : 0];
}

std::shared_ptr<Label> CreateGroupViewController::makeLabel(Rect frame, Points fontSize, bool grey) {
  auto label = View::make<Label>();
  label->setFrame(frame);
  label->mutableStyle().font = Font{"", fontSize, false};
  if (grey) label->mutableStyle().textColor = Color::white(0.5);
  label->setBackgroundColor(Color::clear());
  return label;
}

void CreateGroupViewController::viewDidLoad() {
  view()->setBackgroundColor(Color::white(0.88));
  textField_ = View::make<TextField>();
  textField_->setId("groupName");
  textField_->setFrame({10, 10, 300, 40});
  textField_->mutableStyle().borderColor = kFieldBorder;
  textField_->mutableStyle().borderWidth = 0.5;
  textField_->mutableStyle().cornerRadius = 3;
  textField_->mutableStyle().font = Font{"", 15, false};
  textField_->setBackgroundColor(Color::white(1));
  textField_->setPlaceholder(ImTexts::text(app(), "group.create.inputName"));
  textField_->setReturnKey(ReturnKey::done);
  view()->addSubview(textField_);

  textView_ = View::make<EMTextView>();
  textView_->setId("groupDescribe");
  textView_->setFrame({10, 70, 300, 80});
  textView_->mutableStyle().borderColor = kFieldBorder;
  textView_->mutableStyle().borderWidth = 0.5;
  textView_->mutableStyle().cornerRadius = 3;
  textView_->mutableStyle().font = Font{"", 14, false};
  textView_->setBackgroundColor(Color::white(1));
  textView_->setPlaceholderText(ImTexts::text(app(), "group.create.inputDescribe"));
  textView_->setReturnKey(ReturnKey::done);
  // A line break ends the description's editing and is not typed.
  textView_->setChangeFilter([this](std::size_t, std::size_t, std::string_view text) {
    // Compares the whole inserted text, so just a lone line break is refused; a longer text with a
    // break inside it is accepted.
    if (text != "\n") return true;
    textView_->resignFirstResponder();
    return false;
  });
  view()->addSubview(textView_);

  switchView_ = View::make<View>();
  // The rows below are placed relative to this container: the member row at y 55 lies at 215 in
  // the controller's view, and its 35-point labels end at the container's height of 90.
  switchView_->setFrame({10, 160, 300, 90});
  switchView_->setBackgroundColor(Color::clear());
  view()->addSubview(switchView_);
  auto permission = makeLabel({0, 0, 100, 35}, 14, false);
  permission->setText(ImTexts::text(app(), "group.create.groupPermission"));
  switchView_->addSubview(permission);
  groupTypeSwitch_ = View::make<Switch>();
  groupTypeSwitch_->setId("publicSwitch");
  groupTypeSwitch_->setFrame({100, 0, 51, 31});
  groupTypeSwitch_->addAction(ControlEvent::valueChanged, [this] { groupTypeChange(); });
  switchView_->addSubview(groupTypeSwitch_);
  // Placed from the switch's frame, so that frame must be set first: 100 + 51 + 5 puts the label
  // at x 156.
  groupTypeLabel_ = makeLabel({groupTypeSwitch_->frame().maxX() + 5, 0, 100, 35}, 12, true);
  groupTypeLabel_->setId("groupType");
  groupTypeLabel_->setText(ImTexts::text(app(), "group.create.private"));
  switchView_->addSubview(groupTypeLabel_);
  groupMemberTitleLabel_ = makeLabel({0, 55, 100, 35}, 14, false);
  groupMemberTitleLabel_->setText(ImTexts::text(app(), "group.create.occupantPermissions"));
  switchView_->addSubview(groupMemberTitleLabel_);
  groupMemberSwitch_ = View::make<Switch>();
  groupMemberSwitch_->setId("memberSwitch");
  groupMemberSwitch_->setFrame({100, 55, 51, 31});
  groupMemberSwitch_->addAction(ControlEvent::valueChanged, [this] { groupMemberChange(); });
  switchView_->addSubview(groupMemberSwitch_);
  groupMemberLabel_ = makeLabel({groupMemberSwitch_->frame().maxX() + 5, 55, 150, 35}, 12, true);
  groupMemberLabel_->setId("groupMember");
  // No change handler runs while the form is built, so the starting texts are written by hand and
  // must match both flags being false, as memberLabelKey(false, false) does here.
  groupMemberLabel_->setText(ImTexts::text(app(), "group.create.unallowedOccupantInvite"));
  switchView_->addSubview(groupMemberLabel_);
}

// A change of type also resets the member switch, because its meaning changes with the type: a
// public group open to all becomes privateOnlyOwnerInvite, not privateMemberCanInvite. isPublic_
// has to be set before groupMemberChange, which picks its texts by it; the direct call renews them
// even when the switch was already off.
void CreateGroupViewController::groupTypeChange() {
  isPublic_ = groupTypeSwitch_->isOn();
  groupMemberSwitch_->setOn(false);
  groupMemberChange();
  groupTypeLabel_->setText(ImTexts::text(app(), isPublic_ ? "group.create.public" : "group.create.private"));
}

// Runs for a flip of the member switch and, through groupTypeChange, for a flip of the type. The
// title depends on the type alone, the label on both states.
void CreateGroupViewController::groupMemberChange() {
  const bool on = groupMemberSwitch_->isOn();
  groupMemberTitleLabel_->setText(
      ImTexts::text(app(), isPublic_ ? "group.create.occupantJoinPermissions" : "group.create.occupantPermissions"));
  groupMemberLabel_->setText(ImTexts::text(app(), memberLabelKey(isPublic_, on)));
  isMemberOn_ = on;
}

void CreateGroupViewController::addContacts() {
  if (!textField_) return;
  // Refuses only a text of length zero; a name of spaces passes.
  if (textField_->text().empty()) {
    AlertDialog::make(app(), ImTexts::text(app(), "prompt"), ImTexts::text(app(), "group.create.inputName"),
                      ImTexts::text(app(), "ok"), {})
        ->show();
    return;
  }
  view()->endEditing();
  BoardStack* owner = stack();
  if (!owner) return;
  auto selection = std::make_shared<ContactSelectionViewController>(app());
  // The selection answers through the delegate interface, so the delegate must be set before the
  // push. The cast turns the shared pointer to the base back into this class, which implements
  // that interface.
  selection->setDelegate(std::static_pointer_cast<CreateGroupViewController>(shared_from_this()));
  owner->push(selection, true);
}

// Runs when the selection is done. Without a client or a loaded form it returns before the
// progress is shown, so no progress is left without an answer to hide it.
void CreateGroupViewController::viewControllerDidFinishSelectedSources(EMChooseViewController&,
                                                                       const std::vector<std::any>& selected) {
  ImClient* client = app().find<ImClient>();
  if (!client || !textField_) return;
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.showHudInView(*this, *view(), ImTexts::text(app(), "group.create.ongoing"));
  ImGroupDraft draft;
  // The pointer form of any_cast gives null for a record of another type, which is skipped instead
  // of throwing. An empty selection leaves the invitees empty and the group is still requested.
  for (const std::any& item : selected)
    if (const auto* buddy = std::any_cast<ImBuddy>(&item)) draft.invitees.push_back(buddy->username);
  draft.style = styleFor(isPublic_, isMemberOn_);
  draft.subject = textField_->text();
  draft.description = textView_->text();
  // Uses draft.subject, so it must come after the subject is filled in. The argument order matters
  // to the text: signed-in name first, then group name.
  draft.welcomeMessage =
      ImTexts::format(app(), "group.somebodyInvite", {GroupRights::signedInName(app()), draft.subject});
  client->createGroup(draft, guarded([this](const ImResult<ImGroup>& group) {
    ScreenHud& hud = app().shared<ScreenHud>();
    // Hidden before the result is tested, so success and failure both end the progress that was
    // shown for this controller.
    hud.hideHud(*this);
    if (!group) {
      hud.showHint(ImTexts::text(app(), "group.create.fail"));
      return;
    }
    hud.showHint(ImTexts::text(app(), "group.create.success"));
    goBack();
  }));
}

}  // namespace qzv
