/*
 * Adjusts the layout of the member's own statement: the base class fills the elements and sets the
 * text's height, then calls place() before it reloads the grid.
 */
#include "orders/ActivistMeDetailCell_iPhone.h"

#include "orders/RightsClaimRecord.h"
#include "orders/RightsStatementLayout.h"

namespace qzv {

ActivistMeDetailCell_iPhone::ActivistMeDetailCell_iPhone(Application& app)
    : ActivistDetailCell_iPhone(app, declaredClass, "#photoMeList") {}

void ActivistMeDetailCell_iPhone::place(const Json& statement) {
  using Layout = RightsStatementLayout;
  const RightsStatementRecord record(statement);
  const Points nick = Layout::nickWidth(app(), record.author().nick());
  const Points text = Layout::textHeight(app(), record.text());
  // With a nick 40 wide and a text 30 high, the badge and age stand at 60, the gender mark at 62
  // and the grid's top at 75.
  query("#userNick").style("width:" + Layout::px(nick));
  query("#birthbg").style("right:" + Layout::px(nick + 20));
  query("#userAge").style("right:" + Layout::px(nick + 20));
  query("#seximg").style("right:" + Layout::px(nick + 22));
  query("#photoMeList").style("top:" + Layout::px(text + 45));
}

}  // namespace qzv
