// The photo picker page: the files the photo library or the camera offers,
// as a grid of four columns. With one file to choose, a tap chooses it;
// with more, taps mark up to the page's maximum (in the order tapped) and
// "完成" chooses them. "取消" answers that the person cancelled.
//
// Made with Board::make and shown by BoardPhotoPickerPresenter. Main-loop thread only.
#pragma once

#include "platform/device/PhotoPickerPresenter.h"
#include "platform/ui/services/ServicePage.h"

#include <vector>

namespace qzv {

class ListView;

class PhotoPickerBoard : public ServicePage {
 public:
  PhotoPickerBoard(Application& app, PickerPage page, PickerDecision decide);

  // The chosen files' indexes, in the order tapped.
  const std::vector<std::size_t>& chosen() const { return chosen_; }

 protected:
  void createViews() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  void tapped(std::size_t index);
  void finish(std::optional<std::vector<std::size_t>> chosen);

  PickerPage page_;
  PickerDecision decide_;
  std::vector<std::size_t> chosen_;
  ListView* list_ = nullptr;
};

}  // namespace qzv
