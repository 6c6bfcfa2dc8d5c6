/*
 * Drives the product editor the way a seller would, against canned server answers, and gives the
 * tests their sample products, photos and pictures. A test opens an editor through openPublish or
 * openEdit, acts on its tiles and fields, and then reads back tiles or the JSON of the last
 * request. The steps find their targets from the board on top of the stack, so they work only
 * while the editor is there. Photo row and commit row lie at opposite ends of one list, so most
 * steps scroll before they touch anything.
 */
#include "tests/market/WearsScreens.h"

#include "market/WearsTopCell_iPhone.h"
#include "market/WearsTopPhotoCell_iPhone.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

namespace {

// Each field is looked up inside its group, as in "#textGroup #name". An element missing here
// makes `at` throw in typeField.
const std::map<std::string, std::string> fieldGroups = {
    {"#name", "#textGroup"}, {"#detail", "#textGroup"}, {"#number", "#figureGroup"}, {"#price", "#figureGroup"}};

}  // namespace

WearsScreens::WearsScreens() {
  signIn();
  // A page below the editor gives a back something to return to, and popToFirst a place to end
  // between cases.
  screen.open(Board::make<PendingPageBoard>(app(), "first"));
  settle();
  server.answerJson("qzv.product.item.add", envelope("Success", {{"product", {{"product_id", 501}}}}));
  server.answerJson("qzv.product.item.edit", envelope("Success", {{"product", ownProduct()}}));
  for (const char* change : {"qzv.product.img.add", "qzv.product.img.edit", "qzv.product.img.change",
                             "qzv.product.img.del"})
    server.answerJson(change, envelope("Success"));
  // The default list after a picture change is 41 and 42; a test that wants to see the list
  // replaced must answer with other ids.
  server.answerJson("qzv.product.img.get", envelope("Success", {{"productImgArray", serverPhotos(2)}}));
}

std::shared_ptr<WearsAddBoard_iPhone> WearsScreens::openPublish(const std::string& redirect) {
  auto editor = Board::make<WearsAddBoard_iPhone>(app());
  // With an empty text the setter isn't called, so the editor keeps its own default.
  if (!redirect.empty()) editor->setRedirect(redirect);
  return push(editor);
}

std::shared_ptr<WearsAddBoard_iPhone> WearsScreens::openEdit(const Json& product, const Json& photos) {
  auto editor = Board::make<WearsAddBoard_iPhone>(app());
  // Product, type and photos are set before the push, so they are in place when the board first
  // appears.
  editor->setWearsData(product);
  editor->setType("edit");
  editor->setProductPhoto(photos);
  return push(editor);
}

Json WearsScreens::ownProduct(const Json& pid) {
  return {{"product_id", pid},
          {"product_name", "真丝连衣裙"},
          {"product_detail", "夏季新款"},
          {"product_number", "8"},
          {"product_price", "199.00"},
          {"product_onsale", "1"},
          {"cata", {{"cata_id", 7}, {"cata_name", "服饰鞋包"}}},
          {"product_extras",
           Json::array({{{"extra_id", 71}, {"extra_name", "礼盒"}, {"extra_price", "10.00"}},
                        {{"extra_id", 72}, {"extra_name", "加急"}, {"extra_price", "5"}}})}};
}

Json WearsScreens::serverPhotos(int count, int firstId) {
  Json photos = Json::array();
  for (int i = 0; i < count; ++i)
    photos.push_back({{"img_id", std::to_string(firstId + i)},
                      {"thum_img", "http://img.test/p" + std::to_string(firstId + i) + ".png"}});
  return photos;
}

Bitmap WearsScreens::picture(int width, int height, std::uint8_t shade) {
  // Four channels of one byte each, all set to `shade`, the fourth included.
  return Bitmap(width, height, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), shade));
}

namespace {

ListView* editorListOf(ViewController* top) {
  auto* editor = dynamic_cast<WearsAddBoard_iPhone*>(top);
  return editor ? dynamic_cast<ListView*>(editor->query("#editInfo").view()) : nullptr;
}

WearsTopPhotoCell_iPhone* photoRowOf(ViewController* top) {
  auto* editor = dynamic_cast<WearsAddBoard_iPhone*>(top);
  if (!editor) return nullptr;
  auto* list = dynamic_cast<ListView*>(editor->query("#editInfo").view());
  // The photo row is cell 0, which exists only while the top of the list is shown; otherwise this
  // gives null.
  return list ? dynamic_cast<WearsTopPhotoCell_iPhone*>(list->cellAt(0)) : nullptr;
}

}  // namespace

void WearsScreens::showEnd(bool bottom) {
  ListView* list = editorListOf(screen.top());
  ASSERT_NE(list, nullptr);
  // Moves without animation and then lets the layout run, so that the cells at the new offset
  // exist for the next lookup.
  list->setContentOffset(bottom ? list->maximumOffset() : list->minimumOffset(), false);
  screen.runUntilIdle();
}

void WearsScreens::tapTile(int index) {
  showEnd(false);
  auto* row = photoRowOf(screen.top());
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->grid(), nullptr);
  TemplateCell* tile = row->grid()->cellAt(static_cast<std::size_t>(index));
  ASSERT_NE(tile, nullptr);
  screen.tapAt(tile->frameInWindow().center());
  settle();
}

void WearsScreens::pickForTile(int index, const Bitmap& image) {
  // The pick is prepared before the sheet choice, which opens the library and takes it at once.
  devices.photos.nextPick = FakePhotoLibrary::picture(image);
  tapTile(index);
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  settle();
}

void WearsScreens::dropTile(int index, int slot) {
  auto* row = photoRowOf(screen.top());
  ASSERT_NE(row, nullptr);
  auto* tile = dynamic_cast<WearsTopCell_iPhone*>(row->grid()->cellAt(static_cast<std::size_t>(index)));
  ASSERT_NE(tile, nullptr);
  // Slot centres follow from the width: at 320 the columns are 77.5 apart and the first lies at
  // 38.75, so slot 3 is at 193.75. The drag covers the distance from the tile's image point to
  // there with no vertical part, which keeps it on the first line. Nothing scrolls here, so the
  // row must already be in view.
  const Points span = (row->bounds().width - 10) / 4;
  const Points target = (row->grid()->bounds().width - 10) / 8 + (slot - 1) * span;
  tile->dragged({target - tile->imagePoint().x, 0}, false);
  tile->dragged({target - tile->imagePoint().x, 0}, true);
  settle();
}

std::vector<std::string> WearsScreens::tileImages() {
  std::vector<std::string> images;
  auto* row = photoRowOf(screen.top());
  if (!row || !row->grid()) return images;
  // Reads the grid's data and not the drawn cells, so tiles without a cell are included; without a
  // photo row the result is empty.
  for (std::size_t i = 0; i < row->grid()->total(); ++i) images.push_back(textAt(row->grid()->item(i).data, "img_url"));
  return images;
}

void WearsScreens::typeField(const std::string& element, const std::string& text) {
  showEnd(false);
  ASSERT_TRUE(screen.type(fieldGroups.at(element) + " " + element, text)) << element;
}

void WearsScreens::fillFields(const std::string& name, const std::string& detail, const std::string& number,
                              const std::string& price) {
  typeField("#name", name);
  typeField("#detail", detail);
  typeField("#number", number);
  typeField("#price", price);
}

void WearsScreens::commit() {
  // Editing ends first, so that the end of the list is worked out and the commit row tapped with
  // the keyboard gone.
  app().shared<KeyboardMonitor>().endEditing();
  settle();
  showEnd(true);
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
}

Json WearsScreens::sentJson(std::string_view method, std::string_view key) const {
  auto requests = server.requestsFor(method);
  // A missing request and a missing field give distinct texts, which a failed comparison then
  // prints. Text that is no JSON gives a discarded value instead of an exception.
  if (requests.empty()) return "(no request)";
  const std::string* value = requests.back().field(key);
  return value ? Json::parse(*value, nullptr, false) : Json("(none)");
}

}  // namespace qzv::test
