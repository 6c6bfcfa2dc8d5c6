/*
 * Turns one claim's JSON into list items: two fixed rows first, then one row for each statement.
 * The signed-in member's id and the list's width are read once, before the rows are built, and the
 * row callback uses both for every statement.
 */
#include "orders/ClaimDetailRows.h"

#include "accounts/CurrentUserStore.h"
#include "orders/ActivistDetailCell_iPhone.h"
#include "orders/ActivistMeDetailCell_iPhone.h"
#include "orders/ActivistMeddleDetailCell_iPhone.h"
#include "orders/ActivistTopDetailCell_iPhone.h"
#include "orders/RightsClaimRecord.h"
#include "orders/RightsStatementLayout.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

void ClaimDetailRows::fill(Application& app, ListView& list, const Json& claim) {
  const Json& statements = RightsClaimRecord(claim).statements();
  const Json result = valueAt(claim, "rights_result");
  const auto own = CurrentUserStore(app).ownId();
  const Points width = list.lineBreadth();
  // The fixed rows take indexes 0 and 1; the statement rows are appended behind them.
  list.setTotal(2);
  list.setItem(0, {CellClassName(ActivistTopDetailCell_iPhone::declaredClass), result, {width, resultHeight},
                   ListRule::shortestLine, {}});
  list.setItem(1, {CellClassName(ActivistMeddleDetailCell_iPhone::declaredClass), claim, {width, headerHeight},
                   ListRule::shortestLine, {}});
  list.appendRows(statements, [&](const Json& statement) {
    // With no own id `own` is empty, so the test stops before the dereference and the statement
    // gets the other members' cell.
    const bool mine = own && *own == RightsStatementRecord(statement).author().userId();
    const CellClassName cellClass = mine ? CellClassName(ActivistMeDetailCell_iPhone::declaredClass)
                                         : CellClassName(ActivistDetailCell_iPhone::declaredClass);
    return ListItem{cellClass, statement, {width, RightsStatementLayout::rowHeight(app, statement)}};
  });
}

}  // namespace qzv
