/*
 * Turns a member's page data into the info row's texts, pictures and buttons. Each data change
 * goes through dataDidChange(), which splits the record into the member part and the feed part,
 * leaves the personal facts to MemberFacts and passes the first feed entry to showLatestPost(). In
 * the other direction, the constructor's handlers turn template signals into the cell's own
 * signals for the page.
 */
#include "profiles/CustomUserTopInfoCell.h"

#include "common/RelativeTime.h"
#include "platform/core/Application.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"
#include "profiles/MemberFacts.h"

#include <cstdio>

namespace qzv {

namespace {

// "#music" and "#video" hide only for the empty text or null; an absent
// address still shows the button.
bool offered(const Json& member, std::string_view key) {
  // The parameter hides the function of the same name, so the namespace qualifier is required.
  const Json* value = qzv::member(member, key);
  return !value || (!value->is_null() && !asText(*value).empty());
}

// "%f" writes six decimals: 205 becomes "right:205.000000", well within the 48 bytes.
std::string rightOf(double points) {
  char text[48];
  std::snprintf(text, sizeof text, "right:%f", points);
  return text;
}

}  // namespace

CustomUserTopInfoCell::CustomUserTopInfoCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "music", [this](ViewSignal&) { raise(std::string(MUSIC_LISTEN)); });
  handle(declaredClass, "video", [this](ViewSignal&) { raise(std::string(MOVIE_PLAY)); });
  handle(declaredClass, "active", [this](ViewSignal&) { raise(std::string(ACTIVE)); });
}

void CustomUserTopInfoCell::dataDidChange() {
  if (data().is_null()) return;
  const Json* found = member(data(), "detail_user");
  // A missing part becomes an empty object, so the lookups below need no null checks.
  const Json user = found ? *found : Json::object();
  const Json* feed = member(data(), "dynamic_total");
  const Json total = feed ? *feed : Json::object();
  MemberFacts::fill(*this, user, "#sex-img");
  query("#dycount").text(textAt(total, "max_num"));
  const Json* posts = member(total, "dynamics");
  if (posts && posts->is_array() && !posts->empty()) showLatestPost(posts->front());
  query("#music").hide().hidden(!offered(user, "user_audio"));
  query("#video").hide().hidden(!offered(user, "user_vedio"));
}

void CustomUserTopInfoCell::showLatestPost(const Json& post) {
  query("#dyDate").text(getDateStr(textAt(post, "dynamic_date"), app().now(), std::string(olderPostFormat)));
  const std::string text = textAt(post, "dynamic_con");
  const double width = TextMeasure::of(app()).sizeOf(text, Font{.size = postFontSize}).width + 25;
  // Undoes the fixed width a longer post may have set earlier; the short branch below does not
  // touch this element's style.
  query("#dyCon").restoreStyle();
  // The 25-point margin is already in `width`: a text measured at 150 puts the picture at right
  // 175, while one at 156 gives 181 and takes the fixed layout, 180 + 25 = 205.
  if (width > widestPost) {
    query("#dyCon").style("right:25").style("width:180");
    query("#dyImg").style(rightOf(205));
  } else {
    query("#dyImg").style(rightOf(width));
  }
  query("#dyImg").imageUrl(MemberFacts::firstOf(post, "dynamic_imgs", "dy_img_thum"));
  query("#dyCon").text(text);
}

}  // namespace qzv
