// Reaches the elements of a board or cell by id and changes them with
// chained setters, the way screens fill their templates:
//
//   board.query("#countryTitle").text("中国(86)").show();
//   query("#pager").style("bottom:50px");
//   std::string phone = query("#phoneName").text();
//
// A selector is "#id", or several "#id" steps separated by spaces, each
// found inside the previous one; each step takes the nearest match
// (breadth first). A query that matches nothing does nothing and reads as
// empty. Views are held weakly.
//
// A cheap value made on the spot; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/ImageRef.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class View;

class ViewQuery {
 public:
  ViewQuery(View& root, std::string_view selector);

  // The matched view, or nullptr.
  View* view() const;
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(view());
  }
  // The matched view as a T, co-owned (a board keeps its list across
  // reloads); null when nothing matches or the view is no T.
  template <class T>
  std::shared_ptr<T> sharedAs() const {
    return std::dynamic_pointer_cast<T>(view_.lock());
  }
  bool exists() const { return view() != nullptr; }

  // Sets the text (a button's title, a field's text).
  ViewQuery& text(std::string text);
  // A picture of the application's resources by name.
  ViewQuery& image(std::string name);
  // A remote picture loaded through the image caches.
  ViewQuery& imageUrl(std::string address);
  // A picture file on disk.
  ViewQuery& imageFile(std::string path);
  // A picture held in memory (a photo just picked, a thumbnail made).
  ViewQuery& picture(std::shared_ptr<const Image> picture);
  // Sets a template cell's data (dataDidChange and layout follow); ignored
  // for other views.
  ViewQuery& data(Json data);
  ViewQuery& show();
  ViewQuery& hide();
  ViewQuery& hidden(bool hidden);
  // Enables or disables a control; ignored for other views.
  ViewQuery& enable(bool enabled = true);
  // Applies inline CSS ("bottom:50px", "image:url(tabmain.png)", "text:已售罄").
  ViewQuery& style(std::string_view css);
  // Restores the template style, dropping inline styles.
  ViewQuery& restoreStyle();

  // The text of the view (a field's typed text, a button's title), or "".
  std::string text() const;
  bool isHidden() const;
  // The frame in the parent's coordinates, or an empty rectangle.
  Rect frame() const;

 private:
  std::weak_ptr<View> view_;
};

}  // namespace qzv
