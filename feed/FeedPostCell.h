// The base of the two cells that show one feed post in full (the feed row
// and the post at the head of the post detail): the poster's avatar, nick,
// age and gender badge, the relative time, the text, the pictures, the
// like button with the like count and the comment count. Data: the post.
// The template's like button signal "zanButton" becomes GOOD, the avatar's
// signal (named by the subclass) its own signal, and a tap on a picture
// PHOTOSLIDE with that picture cell's data. The text and picture list
// take the heights FeedRowHeight gives.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qzv {

class ListView;

class FeedPostCell : public TemplateCell {
 public:
  static constexpr Points textTop = 55;

  ListView* photoList() const { return photoList_.get(); }
  const Json& photoArray() const { return photoArray_; }

 protected:
  struct Signals {
    std::string avatarSignal;  // the template's avatar signal
    std::string avatarRaised;  // what the cell raises for it
  };
  FeedPostCell(Application& app, std::string_view className, Signals signals, std::size_t pictureLimit);

  void load() override;
  void dataDidChange() override;

 private:
  std::size_t pictureLimit_;
  std::shared_ptr<ListView> photoList_;
  Json photoArray_ = Json::array();
};

}  // namespace qzv
