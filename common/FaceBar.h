// What every input bar with a face panel shares: the panel's edits of the
// bar's input (a face added at its end, the last face or character taken
// away, by the FaceText rules, each followed by textEdited()) and the
// keyboard observations the bar lays itself out by, which end with the
// bar. A bar states its input, its face grid and its own layout.
//
// Owned by its host view like any view. Main-loop thread only.
#pragma once

#include "platform/core/Observation.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <string>
#include <vector>

namespace qzv {

class Application;
class FaceGrid;
struct KeyboardInfo;

class FaceBar : public View {
 public:
  explicit FaceBar(Application& app) : app_(app) {}
  FaceBar(const FaceBar&) = delete;
  FaceBar& operator=(const FaceBar&) = delete;

  Application& app() const { return app_; }

 protected:
  // Calls `handler` for each keyboard notification `name` (KeyboardMonitor)
  // until the bar goes.
  void observeKeyboard(const char* name, std::function<void(const KeyboardInfo&)> handler);

  // The panel's edits of the input.
  void addFace(const std::string& face);
  void deleteFace();

  virtual std::string inputText() const = 0;
  virtual void setInputText(const std::string& text) = 0;
  // The grid whose faces the input holds; null before the bar is built.
  virtual const FaceGrid* faceGrid() const = 0;
  // After an edit of the panel.
  virtual void textEdited() {}

 private:
  Application& app_;
  std::vector<Observation> keyboard_;
};

}  // namespace qzv
