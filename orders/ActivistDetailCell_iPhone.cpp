#include "orders/ActivistDetailCell_iPhone.h"

#include "common/RelativeTime.h"
#include "orders/RightsClaimRecord.h"
#include "orders/RightsStatementLayout.h"
#include "platform/core/Application.h"
#include "platform/ui/signal/ViewSignal.h"

#include <cmath>

namespace qzv {

namespace {

std::string photoId(int i) { return "#photo" + std::to_string(i); }
std::string points(Points value) { return std::to_string(static_cast<int>(std::lround(value))) + "px"; }

}  // namespace

ActivistDetailCell_iPhone::ActivistDetailCell_iPhone(Application& app)
    : ActivistDetailCell_iPhone(app, "ActivistDetailCell_iPhone") {}

ActivistDetailCell_iPhone::ActivistDetailCell_iPhone(Application& app, std::string_view className)
    : TemplateCell(app) {
  declareClass(std::string(className));
  for (int i = 0; i < RightsStatementLayout::gridLimit; ++i)
    handle("photo" + std::to_string(i), [this, i](ViewSignal&) {
      const Json& photos = RightsStatementRecord(data()).photos();
      if (data().is_object() && i < static_cast<int>(photos.size())) raise(std::string(PHOTOSLIDE), photos[i]);
    });
}

void ActivistDetailCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const RightsStatementRecord statement(data());
  const RightsMemberRecord author = statement.author();
  query("#userImage").imageUrl(author.avatar());
  query("#userNick").text(author.nick());
  query("#userAge").text(author.age());
  query("#birthbg").image(author.isMan() ? "man_1.png" : "woman_1.png");
  query("#seximg").imageUrl(author.genderImage());
  query("#date").text(getDateStr(statement.date(), app().now(), "MM-dd HH:mm"));
  query("#activeTitle")
      .text(statement.text())
      .style("height:" + points(std::ceil(RightsStatementLayout::textHeight(app(), statement.text()))));
  const Json& photos = statement.photos();
  for (int i = 0; i < RightsStatementLayout::gridLimit; ++i) {
    const bool shown = i < static_cast<int>(photos.size());
    query(photoId(i)).hidden(!shown).imageUrl(shown ? textAt(photos[i], "img_thum") : std::string());
    query(photoId(i) + "Tap").hidden(!shown);
  }
  place(data());
}

ActivistMeDetailCell_iPhone::ActivistMeDetailCell_iPhone(Application& app)
    : ActivistDetailCell_iPhone(app, "ActivistMeDetailCell_iPhone") {}

void ActivistMeDetailCell_iPhone::place(const Json& statement) {
  const RightsStatementRecord record(statement);
  const Points nick = RightsStatementLayout::nickWidth(app(), record.author().nick());
  const Points text = RightsStatementLayout::textHeight(app(), record.text());
  query("#userNick").style("width:" + points(nick));
  query("#birthbg").style("right:" + points(nick + 20));
  query("#userAge").style("right:" + points(nick + 20));
  query("#seximg").style("right:" + points(nick + 22));
  query("#photoMeList").style("top:" + points(text + 45));
}

}  // namespace qzv
