#include "orders/ClaimDetailRows.h"

#include "accounts/CurrentUserStore.h"
#include "orders/RightsClaimRecord.h"
#include "orders/RightsStatementLayout.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

void ClaimDetailRows::fill(Application& app, ListView& list, const Json& claim) {
  const Json& statements = RightsClaimRecord(claim).statements();
  const Json result = valueAt(claim, "rights_result");
  const auto own = CurrentUserStore(app).ownId();
  const Points width = list.lineBreadth();
  list.setTotal(2);
  list.setItem(0, {CellClassName("ActivistTopDetailCell_iPhone"), result, {width, resultHeight},
                   ListRule::shortestLine, {}});
  list.setItem(1, {CellClassName("ActivistMeddleDetailCell_iPhone"), claim, {width, headerHeight},
                   ListRule::shortestLine, {}});
  list.appendRows(statements, [&](const Json& statement) {
    const bool mine = own && *own == RightsStatementRecord(statement).author().userId();
    return ListItem{mine ? CellClassName("ActivistMeDetailCell_iPhone") : CellClassName("ActivistDetailCell_iPhone"),
                    statement, {width, RightsStatementLayout::rowHeight(app, statement)}};
  });
}

}  // namespace qzv
