/*
 * Fills the row of one applicant from its record and turns button taps into signals for the board.
 * The constructor ties the four buttons to signals that carry data(). dataDidChange fills the
 * views from that same data, so what is shown and what is sent agree.
 */
#include "chat/GroupCell_Iphone.h"

#include "chat/ChatMemberSummary.h"
#include "chat/GroupAuditRecord.h"
#include "platform/core/BidiIsolate.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

GroupCell_Iphone::GroupCell_Iphone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  for (const char* button : {"allow", "refuse", "ingore", "detail"}) {
    std::string raised(button);
    // Moves a lower-case ASCII letter to its capital: "allow" raises "ALLOW".
    for (char& c : raised) c = static_cast<char>(c - 'a' + 'A');
    handle(button, [this, raised](ViewSignal&) { raise(raised, data()); });
  }
}

void GroupCell_Iphone::dataDidChange() {
  const Json applicant = GroupAuditRecord::applyUser(data());
  const Json* gender = member(applicant, "user_gender");
  // A missing gender, or an id other than 1, takes the woman picture.
  const bool man = gender && intAt(*gender, "gender_id") == 1;
  query("#sexBg").image(man ? "man_1.png" : "woman_1.png");
  query("#sexImg").imageUrl(gender ? textAt(*gender, "gender_img") : std::string());
  query("#nick").text(textAt(applicant, "user_nick"));
  query("#birth").text(textAt(applicant, "user_age"));
  query("#userImg").imageUrl(ChatMemberSummary::avatarOf(applicant));
  query("#userSign").text("申请加入 " + isolated(GroupAuditRecord::groupName(data())));
  query("#date").text(GroupAuditRecord::shortDate(data()));
  query("#status").text(GroupAuditRecord::statusName(data()));
  const bool pending = GroupAuditRecord::isPending(data());
  // Set both ways, so a cell given a pending record after a decided one shows the buttons again.
  for (const char* button : {"#allow", "#refuse", "#ingore"}) query(button).hidden(!pending);
}

}  // namespace qzv
