// Boards and cells for the UI tests: a board of any class name that notes
// its lifecycle signals in a journal shared by the test.
#pragma once

#include "platform/ui/board/Board.h"
#include "generated/BuildPaths.h"
#include "platform/ui/cell/TemplateCell.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

inline std::filesystem::path uiTestTemplates() { return QZV_UI_TEST_TEMPLATES; }

using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal makeJournal() { return std::make_shared<std::vector<std::string>>(); }

// A board of class `name` (its template is `name`.xml when there is one);
// notes "<label>:<SIGNAL>" for each lifecycle signal and "<label>:unload".
class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string name, Journal journal, std::string label = "")
      : Board(app), journal_(std::move(journal)), label_(label.empty() ? name : std::move(label)) {
    declareClass(std::move(name));
    setTemplateOptional();
    for (std::string_view signal : {CREATE_VIEWS, LAYOUT_VIEWS, LOAD_DATAS, WILL_APPEAR, DID_APPEAR, WILL_DISAPPEAR,
                                    DID_DISAPPEAR, DELETE_VIEWS})
      handle(std::string(signal), [this](ViewSignal& s) { note(s.name()); });
  }

  void note(const std::string& what) {
    if (journal_) journal_->push_back(label_ + ":" + what);
  }

  using Board::handle;

 protected:
  void unload() override { note("unload"); }

 private:
  Journal journal_;
  std::string label_;
};

}  // namespace qzv::test
