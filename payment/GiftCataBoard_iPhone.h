// The gift categories ("类目"), asked for on every appearance under the
// loading tip. A category opens a catalogue of that category for the
// receiver this list was opened for.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class GiftModel;
class ListView;

class GiftCataBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GiftCataBoard_iPhone";
  explicit GiftCataBoard_iPhone(Application& app);

  // The receiver of the catalogue that opened the list.
  void setReceiveId(std::string receiveId) { receiveId_ = std::move(receiveId); }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  void tapped(ViewSignal& signal);

  GiftModel* giftModel_ = nullptr;
  std::string receiveId_;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
