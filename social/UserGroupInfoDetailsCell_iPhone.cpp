/*
 * Fills one group row from a group summary, and leaves the row as it was when the data is not an
 * object.
 */
#include "social/UserGroupInfoDetailsCell_iPhone.h"

#include "social/MemberRowLook.h"

namespace qzv {

UserGroupInfoDetailsCell_iPhone::UserGroupInfoDetailsCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void UserGroupInfoDetailsCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const Json* photos = member(data(), "group_imgs");
  // A missing photo list, an empty one and a first photo without a thumbnail address all end as an
  // empty string, so one test below picks the placeholder.
  std::string thumb = photos && photos->is_array() && !photos->empty() ? textAt(photos->front(), "group_img_thum") : "";
  if (thumb.empty())
    query("#userImage").image(MemberRowLook::placeholder);
  else
    query("#userImage").imageUrl(thumb);
  query("#userNick").text(textAt(data(), "group_name"));
  query("#userAge").text(textAt(data(), "user_num") + "/" + textAt(data(), "max_num"));
  query("#activeTitle").text(textAt(data(), "group_detail"));
}

}  // namespace qzv
