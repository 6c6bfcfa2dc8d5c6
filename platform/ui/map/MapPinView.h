// One annotation on a MapView: a pin whose tip stands on the annotation's
// coordinate, with the title written under it; a selected pin is
// highlighted. Made and placed by its MapView; main-loop thread only.
#pragma once

#include "platform/device/MapModel.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace qzv {

class Label;

class MapPinView : public View {
 public:
  explicit MapPinView(const PointAnnotation& annotation);

  AnnotationId annotationId() const { return id_; }
  const std::string& title() const;
  // Puts the pin's tip at `point` of the map view.
  void placeTip(Point point);
  // Where the tip is, in the map view's points.
  Point tip() const;
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 private:
  AnnotationId id_;
  std::shared_ptr<View> head_;
  std::shared_ptr<Label> title_;
  bool selected_ = false;
};

}  // namespace qzv
