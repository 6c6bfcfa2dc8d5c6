// One page of a face panel: the faces in reading order over 8 columns and
// 5 rows of the grid's frame (a face's tag is its index, its id
// "face<index>"), the delete button (tag 10000, id "faceDelete") in the
// last cell and, where the grid has a send title, the send button (id
// "faceSend") left of it; a face never takes a cell of those buttons.
// layOut() builds the buttons afresh in the current frame. A tap calls the
// hook of its button, which a face panel's grid overrides.
//
// Owned by its panel. Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Button;

class FaceGrid : public View {
 public:
  static constexpr int deleteTag = 10000;
  static constexpr int columns = 8;
  static constexpr int rows = 5;

  // `sendTitle` empty: no send button.
  FaceGrid(Rect frame, std::vector<std::string> faces, std::string sendTitle = {});

  const std::vector<std::string>& faces() const { return faces_; }
  // Whether `text` is one of the faces.
  bool isFace(std::string_view text) const;

  // Replaces the buttons by those of the current frame.
  void layOut();

 protected:
  virtual void faceTapped(const std::string& /*face*/) {}
  virtual void deleteTapped() {}
  virtual void sendTapped() {}

 private:
  std::shared_ptr<Button> addButton(Rect frame, int tag, std::string id);
  void tapped(const Button& button);

  std::vector<std::string> faces_;
  std::string sendTitle_;
};

}  // namespace qzv
