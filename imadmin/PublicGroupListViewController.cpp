/*
 * Shows the public groups, loading them through one shared ObjectWeakContainer that holds the
 * current list and a fetching flag. A load stores this screen there, and the static answer handler
 * looks the list up again, so the answer does not depend on the screen that asked. The flag is set
 * before the request and cleared first in the answer, which keeps a single fetch on its way.
 */
#include "imadmin/PublicGroupListViewController.h"

#include "imadmin/ImTexts.h"
#include "imadmin/ObjectWeakContainer.h"
#include "imadmin/PublicGroupDetailViewController.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/tips/ScreenHud.h"

namespace qzv {

PublicGroupListViewController::PublicGroupListViewController(Application& app) : GroupListBase(app) {
  declareClass(declaredClass);
  navigationItem().setTitle(ImTexts::text(app, "title.publicGroup"));
}

void PublicGroupListViewController::viewDidLoad() {
  GroupListBase::viewDidLoad();
  app().shared<ObjectWeakContainer>().setObj(
      std::static_pointer_cast<PublicGroupListViewController>(shared_from_this()));
  reloadDataSource();
}

void PublicGroupListViewController::reloadDataSource() {
  ScreenHud& hud = app().shared<ScreenHud>();
  // Hiding first replaces progress left by an earlier call. When a fetch is already running, the
  // new progress stays up until that answer hides it.
  hud.hideHud(*this);
  hud.showHudInView(*this, *view(), ImTexts::text(app(), "loadData"));
  ObjectWeakContainer& holder = app().shared<ObjectWeakContainer>();
  if (holder.isFetching()) return;
  ImClient* client = im();
  if (!client) {
    hud.hideHud(*this);
    return;
  }
  holder.setFetching(true);
  // The answer reaches whichever list is current then, never this one by itself.
  Application* context = &app();
  client->fetchPublicGroups([context](const ImResult<std::vector<ImGroup>>& groups) { fetched(*context, groups); });
}

void PublicGroupListViewController::fetched(Application& app, const ImResult<std::vector<ImGroup>>& groups) {
  ObjectWeakContainer& holder = app.shared<ObjectWeakContainer>();
  // Cleared before the list is looked up, since a screen that is gone must not block later
  // fetches.
  holder.setFetching(false);
  std::shared_ptr<PublicGroupListViewController> list = holder.obj();
  if (!list) return;
  app.shared<ScreenHud>().hideHud(*list);
  if (!groups) {
    app.shared<ScreenHud>().showHint(groups.error().description);
    return;
  }
  list->setDataSource(groups.value());
}

void PublicGroupListViewController::pulled(TableRefreshControl& control) {
  reloadDataSource();
  // The pull control ends at once; the progress view shows the rest of the wait.
  control.endRefreshing();
}

void PublicGroupListViewController::openGroup(const ImGroup& group) {
  BoardStack* owner = stack();
  if (!owner) return;
  auto detail = std::make_shared<PublicGroupDetailViewController>(app(), group.groupId);
  detail->navigationItem().setTitle(group.subject);
  owner->push(detail, true);
}

}  // namespace qzv
