/*
 * Runs the product form as signal and reply handlers around one list. User actions change members
 * (photos, category, on-sale choice) or, for typed text, the settings store, and reloadRows()
 * builds the rows again from these. Options come back from another board through the settings
 * archive and the shared options_ array. Most steps that touch photos or send data branch on
 * isEditing(), so the type and the product have to be set before the board first appears. Picture
 * changes while editing take two round trips: the change itself, then a fetch of the whole list.
 */
#include "market/WearsAddBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "common/PhotoPick.h"
#include "common/PhotoSwapGrid.h"
#include "market/WearsAddBottomCell_iPhone.h"
#include "market/WearsAddCommitCell_iPhone.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "market/WearsController.h"
#include "market/WearsEditorCheck.h"
#include "market/WearsExtrasAddCell.h"
#include "market/WearsExtrasBoard_iPhone.h"
#include "market/WearsExtrasItemCell.h"
#include "market/WearsImageModel.h"
#include "market/WearsModel.h"
#include "market/WearsTopPhotoCell_iPhone.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/image/PictureCopies.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListDefaults.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/MyTips.h"
#include "platform/ui/tips/ToastCenter.h"

#include <utility>

namespace qzv {

namespace {

constexpr std::string_view fieldsCell = WearsAddBottomCell_iPhone::declaredClass;
constexpr std::string_view photoCell = WearsTopPhotoCell_iPhone::declaredClass;
constexpr std::string_view commitCell = WearsAddCommitCell_iPhone::declaredClass;
constexpr double bannerFadeSeconds = 5;
constexpr double shiftSeconds = 0.3;

}  // namespace

WearsAddBoard_iPhone::WearsAddBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  const auto& grid = PhotoSwapGrid::productPhotos;
  // Slots count from 1, because 0 stands for the empty tile, whose "ANOTHER" signal is wired after
  // the loop. Each slot gets a tap signal and a "CHANGE_" drop signal, and n is captured by value
  // so that each handler keeps its own number.
  for (int n = 1; n <= static_cast<int>(WearsPhotoList::maxPhotos); ++n) {
    const std::string word(PhotoSwapGrid::slotWord(n));
    handle(photoCell, grid.signalPrefix + word, [this, n](ViewSignal&) { photoTapped(n); });
    handle(photoCell, grid.signalPrefix + "CHANGE_" + word, [this, n](ViewSignal&) { swapPhoto(n); });
  }
  handle(photoCell, grid.signalPrefix + "ANOTHER", [this](ViewSignal&) { photoTapped(0); });
  // The picker hands back only the picture. The slot it belongs to is the buttonIndex_ that
  // photoTapped() set before the sheet opened.
  handle("PRODUCT_FROM_CAMERA", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), true, guarded([this](Bitmap edited) { photoPicked(std::move(edited)); }));
  });
  handle("PRODUCT_FROM_LIBRARY", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), false, guarded([this](Bitmap edited) { photoPicked(std::move(edited)); }));
  });
  handle("DELETE_PRODUCT", [this](ViewSignal&) { deletePhoto(); });

  handle(fieldsCell, std::string(WearsAddBottomCell_iPhone::CATAGORY), [this](ViewSignal&) { openCategories(); });
  handle(fieldsCell, "TEXT_CHANGED", &WearsAddBoard_iPhone::textChanged);
  handle(fieldsCell, "RETURN", &WearsAddBoard_iPhone::fieldLeft);
  handle(fieldsCell, "DID_DEACTIVED", &WearsAddBoard_iPhone::fieldLeft);
  handle(fieldsCell, "WILL_ACTIVE", &WearsAddBoard_iPhone::fieldActive);
  handle(WearsExtrasAddCell::declaredClass, std::string(WearsExtrasAddCell::ADDEXTRAS), [this](ViewSignal&) { openOptions(); });
  // The commit row raises these for a tap and also when its data is bound, so a reload writes the
  // same value back and the buttons and isUp_ stay in step.
  handle(commitCell, std::string(WearsAddCommitCell_iPhone::UP), [this](ViewSignal&) { isUp_ = "1"; });
  handle(commitCell, std::string(WearsAddCommitCell_iPhone::DOWN), [this](ViewSignal&) { isUp_ = "0"; });
  handle(commitCell, std::string(WearsAddCommitCell_iPhone::COMMIT), [this](ViewSignal&) { commit(); });

  onReply(WearsController::addWears, &WearsAddBoard_iPhone::saved, {.failureText = "上传失败！"});
  onReply(WearsController::editWears, &WearsAddBoard_iPhone::saved, {.failureText = "上传失败！"});
  // All four changes share one handler, which starts another request at once; hence keepsLoading
  // here and not on the fetch that ends the chain.
  for (const OperationName* change :
       {&WearsImageModel::addProductImageOperation, &WearsImageModel::editProductImageOperation,
        &WearsImageModel::exchangeProductImageOperation, &WearsImageModel::delProductImageOperation})
    onReply(*change, &WearsAddBoard_iPhone::pictureChanged, {.keepsLoading = true});
  onReply(WearsImageModel::getProductImageOperation, &WearsAddBoard_iPhone::photosArrived);
}

WearsAddBoard_iPhone::~WearsAddBoard_iPhone() = default;

std::filesystem::path WearsAddBoard_iPhone::photoFolder(Application& app) { return app.cachesDir() / "wearsEditor"; }

void WearsAddBoard_iPhone::load() {
  // Clears what an earlier editor left behind, so a new form does not start with another product's
  // texts or options. The stored category is not in this list, because it is read below.
  auto& settings = app().shared<SettingsStore>();
  for (const char* key : {"extraArray", "name", "price", "marketTitle", "marketDetail", "marketNumber", "marketPrice",
                          "editMarket"})
    settings.remove(key);
  wearsImageModel_ = &bindOwn<WearsImageModel>();
  wearsModel_ = &bindShared<WearsModel>();
  // Only this editor's own copies go; the image caches stay.
  app().shared<PictureCopies>().emptyFolder(photoFolder(app()));
  // A stored category is only the starting choice: when editing, didAppear() replaces it if the
  // product carries a "cata" object.
  if (settings.has("catagoryId"))
    category_ = {{"cata_id", *settings.value("catagoryId")}, {"cata_name", settings.text("catagoryName")}};
}

void WearsAddBoard_iPhone::createViews() {
  PageLook::apply(*this, "发布商品");
  editInfo_ = query("#editInfo").sharedAs<ListView>();
  if (editInfo_) {
    editInfo_->setLineCount(1);
    editInfo_->setAnimationSeconds(0.25);
    editInfo_->applyBaseInsets();
    editInfo_->whileReloading([this](ListView& list) { reloadRows(list); });
  }
  // Undoes the lift from fieldActive() however the keyboard was closed, not only after the return
  // key.
  observeWhileLoaded(KeyboardMonitor::willHideNotification, [this](const Notification&) { moveView(0); });
}

void WearsAddBoard_iPhone::deleteViews() {
  if (tips_) tips_->removeFromSuperview();
  tips_.reset();
  editInfo_.reset();
}

void WearsAddBoard_iPhone::willAppear() {
  if (!isEditing()) {
    // Each appearance makes a new banner, because the last one was faded to alpha 0. The old one
    // is taken out first so that they do not pile up.
    if (tips_) tips_->removeFromSuperview();
    tips_ = MyTips::make(Rect{0, 64, view()->bounds().width, bannerHeight}, std::string(bannerText));
    tips_->setId("tipsBanner");
    view()->addSubview(tips_);
    // The banner lies over the list's top: the first row starts under it.
    if (editInfo_) {
      // Starts from the base insets and not from the list's present ones; otherwise each
      // appearance would push the first row down by another 30.
      EdgeInsets inset = app().shared<ListDefaults>().baseInsets;
      inset.top += bannerHeight;
      // Read before the inset changes, since that can move the minimum offset. Only a list that
      // stood at its top is scrolled, so one that was scrolled down keeps its place.
      const bool atTop = editInfo_->contentOffset() == editInfo_->minimumOffset();
      editInfo_->setContentInset(inset);
      if (atTop) editInfo_->scrollToTop(false);
    }
    app().shared<Animator>().run(Animation({.duration = seconds(bannerFadeSeconds)}).alpha(tips_, 0));
  }
  reportPage(true);
}

void WearsAddBoard_iPhone::didAppear() {
  auto& settings = app().shared<SettingsStore>();
  // Runs on the first appearance only: coming back from the category or options board must not
  // overwrite choices made since. A product without "product_onsale" counts as on sale, while a
  // value that does not read as 1 gives "0".
  if (isEditing() && !shown_) {
    isUp_ = asInt(valueAt(wearsData_, "product_onsale", Json(1))).value_or(0) == 1 ? "1" : "0";
    photos_.replaceAll(productPhoto_);
    if (const Json* cata = member(wearsData_, "cata"); cata && cata->is_object()) category_ = *cata;
    setTitle("编辑商品");
  }
  shown_ = true;
  settings.set("editMarket", Json(isEditing() ? "edit" : "add"));
  // The picker clears the stored category when it opens; the editor's stays.
  if (category_.is_object()) WearsCatagoryBoard_iPhone::storeCategory(app(), category_);
  // Has to come before reload(), which makes the option rows from options_.
  rebuildOptions();
  reload();
}

void WearsAddBoard_iPhone::willDisappear() { reportPage(false); }

void WearsAddBoard_iPhone::didDisappear() {
  if (editInfo_) editInfo_->scrollToTop(false);
}

void WearsAddBoard_iPhone::reportPage(bool begin) {
  UsageAnalytics* analytics = app().find<UsageAnalytics>();
  if (!analytics) return;
  // The name follows from type_ on both calls, so the begin and end of a page view match as long
  // as the type does not change while the board is showing.
  const std::string page = isEditing() ? "WearsEdit" : "WearsAdd";
  if (begin) analytics->beginLogPageView(page);
  else analytics->endLogPageView(page);
}

void WearsAddBoard_iPhone::reload() {
  if (editInfo_) editInfo_->reloadData();
}

void WearsAddBoard_iPhone::reloadRows(ListView& list) {
  const Points width = list.bounds().width;
  const Json& options = *options_;
  Json fields = {{"cata_name", textAt(category_, "cata_name")}};
  if (isEditing()) fields["fields"] = wearsData_;
  // Three fixed rows, then one for each option, then the commit row. With two options the rows 3
  // and 4 are theirs and the commit row takes index 5, which is why total() is read after
  // appendRows().
  list.setTotal(3);
  list.setItem(0, {WearsTopPhotoCell_iPhone::declaredClass, photos_.photos(), {width, photoRow}, ListRule::shortestLine, {}});
  list.setItem(1, {WearsAddBottomCell_iPhone::declaredClass, std::move(fields), {width, fieldsRow}, ListRule::shortestLine, {}});
  list.setItem(2, {WearsExtrasAddCell::declaredClass, Json(), {width, addOptionRow}, ListRule::shortestLine, {}});
  list.appendRows(options, [width](const Json& option) {
    return ListItem{WearsExtrasItemCell::declaredClass, option, {width, optionRow}};
  });
  list.setItem(list.total(), {WearsAddCommitCell_iPhone::declaredClass, {{"onsale", isUp_}}, {width, commitRow},
                              ListRule::shortestLine, {}});
}

std::string WearsAddBoard_iPhone::productId() const { return textAt(wearsData_, "product_id"); }

void WearsAddBoard_iPhone::rebuildOptions() {
  // Writes into the existing array and keeps the pointer, because openOptions() hands the same
  // options_ to the options board.
  Json& options = *options_;
  options = Json::array();
  if (isEditing())
    if (const Json* extras = member(wearsData_, "product_extras"); extras && extras->is_array())
      for (const Json& extra : *extras)
        options.push_back({{"name", textAt(extra, "extra_name")}, {"price", textAt(extra, "extra_price")}});
  // A stored list replaces the product's options as a whole and is not merged with them: three
  // from the product and two stored give two. An empty stored array wins as well, so removing the
  // last option lasts.
  if (auto stored = app().shared<SettingsStore>().archive("extraArray"); stored && stored->is_array())
    options = *stored;
}

// --- photos

void WearsAddBoard_iPhone::photoTapped(int n) {
  // Remembers the slot until the sheet's choice arrives; photoPicked() and deletePhoto() read it
  // then. Slot 0 holds no photo, so no delete is offered for it.
  buttonIndex_ = n;
  auto sheet = ChoiceSheet::make(app());
  addPhotoSourceChoices(app(), *sheet, "拍照", "从相册选择", "PRODUCT");
  if (n > 0) sheet->addChoice("删除", "DELETE_PRODUCT");
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSignalOwner(*this);
  sheet->showInWindow();
}

void WearsAddBoard_iPhone::photoPicked(Bitmap edited) {
  auto& tips = app().shared<ToastCenter>();
  if (isEditing()) {
    // Encoded before the loading sign goes up, so a picture that cannot be encoded returns without
    // leaving the sign on screen.
    auto image64 = jpegBase64(edited, WearsPhotoList::jpegQuality);
    if (!image64) return photoNotKept();
    tips.showLoading(*this);
    // A filled slot is replaced by its image id, while slot 0 adds a picture. photos_ is not
    // touched here: an accepted reply leads through pictureChanged() to photosArrived(), which
    // takes over the fetched list.
    if (buttonIndex_ != 0)
      wearsImageModel_->editProductImage({{"pid", productId()}, {"img", *image64}, {"imgid", photos_.imgId(buttonIndex_)}},
                                         this);
    else
      wearsImageModel_->addProductImage({{"pid", productId()}, {"img", *image64}}, this);
  } else {
    // The slot decides the file, prepare() works on it, and only then does place() record the two
    // together. A failed prepare() returns before place(), so the slot keeps what it had.
    const std::filesystem::path file = photos_.fileFor(buttonIndex_, photoFolder(app()));
    auto image64 = WearsPhotoList::prepare(std::move(edited), file, app().shared<PictureCopies>());
    if (!image64) return photoNotKept();
    photos_.place(buttonIndex_, file, std::move(*image64));
    reload();
  }
  if (editInfo_) editInfo_->scrollToTop(true);
}

void WearsAddBoard_iPhone::photoNotKept() { app().log().info("the picked product photo could not be made ready"); }

void WearsAddBoard_iPhone::deletePhoto() {
  // buttonIndex_ is at least 1 here, because photoTapped() offers the delete choice only for a
  // filled slot.
  if (isEditing()) {
    showLoading();
    wearsImageModel_->delProductImage({{"imgid", photos_.imgId(buttonIndex_)}, {"pid", productId()}}, this);
    return;
  }
  photos_.remove(buttonIndex_);
  reload();
}

void WearsAddBoard_iPhone::swapPhoto(int dragged) {
  // The target slot does not come with the signal; it is read from the settings, and a missing
  // value reads as 0.
  const int slot = static_cast<int>(app().shared<SettingsStore>().integer(PhotoSwapGrid::changeKey).value_or(0));
  auto& tips = app().shared<ToastCenter>();
  if (slot == dragged) return reload();
  if (isEditing()) {
    const Json o = photos_.imgId(dragged);
    const Json n = photos_.imgId(slot);
    // An id that is zero or does not read as a number counts as no picture, so no exchange is
    // sent. The reload shows the tiles in the order of photos_ again.
    if (asInt(o).value_or(0) == 0 || asInt(n).value_or(0) == 0) {
      reload();
      return tips.showMessage(*this, "图片不存在，不能交换！");
    }
    wearsImageModel_->exchangeProductImage({{"pid", productId()}, {"oimgId", o}, {"nimgId", n}}, this);
    return;
  }
  // The reload follows a refused swap too, so that the tiles match photos_ whatever the drag did
  // to them.
  if (!photos_.swap(dragged, slot)) tips.showMessage(*this, "不能交换！");
  reload();
}

void WearsAddBoard_iPhone::pictureChanged(const ApiReply&) {
  wearsImageModel_->getProductImage(Json(productId()), this);
  // The model is shared, so this also makes the member's product list search again when it next
  // appears.
  wearsModel_->setLoaded(false);
}

void WearsAddBoard_iPhone::photosArrived(const ApiReply&) {
  photos_.replaceAll(wearsImageModel_->productImgs());
  reload();
}

// --- fields

void WearsAddBoard_iPhone::textChanged(ViewSignal& signal) {
  View* input = signal.source();
  if (!input || !WearsAddBottomCell_iPhone::fieldOf(input->tag())) return;
  // The limits count UTF-16 units, so a character outside the basic plane, such as many emoji,
  // takes two: 25 of them fill a 50-unit field.
  const std::size_t limit = input->tag() == WearsAddBottomCell_iPhone::detailTag ? detailLimit : fieldLimit;
  if (utf16Length(input->text()) > limit) {
    // The cut comes before the text is stored below, so the setting stays within the limit too: 53
    // units become 50 in the input. Trimming, by contrast, affects only the stored copy, which
    // lets the user go on typing after a space.
    input->setText(utf16Prefix(input->text(), limit));
    app().shared<ToastCenter>().showMessage(
        *this, limit == detailLimit ? "文字不能超过400个！" : "文字不能超过50个！");
  }
  // Kept as typed, so that a reload while editing shows it again.
  app().shared<SettingsStore>().set(WearsAddBottomCell_iPhone::fieldOf(input->tag())->setting,
                                    Json(trimWhitespace(input->text())));
}

void WearsAddBoard_iPhone::fieldLeft(ViewSignal& signal) {
  View* input = signal.source();
  const auto* field = input ? WearsAddBottomCell_iPhone::fieldOf(input->tag()) : nullptr;
  if (!field) return;
  app().shared<SettingsStore>().set(field->setting, Json(trimWhitespace(input->text())));
  // Losing focus only stores the text, because another field may have become active and need the
  // view lifted. The return key also closes the keyboard and moves the view back.
  if (signal.name() != "RETURN") return;
  app().shared<KeyboardMonitor>().endEditing();
  moveView(0);
}

void WearsAddBoard_iPhone::fieldActive(ViewSignal& signal) {
  View* input = signal.source();
  if (!input) return;
  // The field's top within its row.
  const View* row = input->superview();
  while (row && !dynamic_cast<const TemplateCell*>(row)) row = row->superview();
  // Both frames are in window coordinates, so a lift already applied to the view cancels out in
  // the difference. An input outside a cell falls back to its own frame.
  const double top = row ? input->frameInWindow().y - row->frameInWindow().y : input->frame().y;
  // In a view 568 high, a field top of 200 gives 200 + 32 - 312 + 150 = 70, and the view moves to
  // -70. A top of 100 gives -30, and nothing moves.
  const double lift = top + 32 - (view()->bounds().height - 256) + 150;
  if (lift > 0) moveView(-lift);
}

void WearsAddBoard_iPhone::moveView(double top) {
  auto board = view();
  Rect frame = board->frame();
  // top is a position and not a distance, so repeated calls do not add up, and a view already
  // there starts no animation.
  if (frame.y == top) return;
  frame.y = top;
  app().shared<Animator>().run(Animation({.duration = seconds(shiftSeconds)}).frame(board, frame));
}

// --- category, options, commit

void WearsAddBoard_iPhone::openCategories() {
  if (!stack()) return;
  auto picker = Board::make<WearsCatagoryBoard_iPhone>(app());
  picker->setRedirectType("selected");
  // Changes only the member while the picker covers this board; didAppear() then stores the
  // category and reloads the row that shows it.
  picker->setPicked(guarded([this](const Json& category) { category_ = category; }));
  stack()->push(picker, true);
}

void WearsAddBoard_iPhone::openOptions() {
  if (!stack()) return;
  auto& settings = app().shared<SettingsStore>();
  // A pair left over from an earlier visit would look like a newly entered option to the options
  // board.
  settings.remove("name");
  settings.remove("price");
  auto options = Board::make<WearsExtrasBoard_iPhone>(app());
  options->setExtrasItemArray(options_);
  stack()->push(options, true);
}

std::string WearsAddBoard_iPhone::fieldText(int tag) const {
  const auto* field = WearsAddBottomCell_iPhone::fieldOf(tag);
  if (!field) return {};
  // The input on screen comes first, as it holds the newest text. The cast limits the tag search
  // to the fields row, so an equal tag in another row is not taken.
  if (editInfo_)
    for (TemplateCell* cell : editInfo_->visibleCells())
      if (dynamic_cast<WearsAddBottomCell_iPhone*>(cell))
        if (View* input = cell->viewWithTag(tag)) return trimWhitespace(input->text());
  // Scrolled out of view: what was typed last, else what the row shows.
  auto& settings = app().shared<SettingsStore>();
  // Tests for the setting and not for text in it, so a field the user emptied stays empty and does
  // not return to the product's text.
  if (settings.has(field->setting)) return settings.text(field->setting);
  return isEditing() ? trimWhitespace(textAt(wearsData_, field->productKey)) : std::string();
}

void WearsAddBoard_iPhone::commit() {
  auto textOf = [this](int tag) { return fieldText(tag); };
  using Cell = WearsAddBottomCell_iPhone;
  WearsEditorCheck::Product product{!photos_.empty(), textOf(Cell::titleTag), textOf(Cell::detailTag),
                                    textOf(Cell::numberTag), textOf(Cell::priceTag), category_.is_object()};
  auto& tips = app().shared<ToastCenter>();
  // Returns before the loading sign and before any request, so the user can correct the form and
  // commit again.
  if (auto failure = WearsEditorCheck::failure(product)) return tips.showMessage(*this, std::string(*failure));
  tips.showLoading(*this);
  // The texts sent are the very ones that were checked, not read a second time. The options sit
  // one level down, as an "extras" array inside an "extras" object.
  Json item = {{"pcid", category_["cata_id"]},
               {"name", product.name},
               {"detail", product.detail},
               {"number", product.number},
               {"price", product.price},
               {"onsale", isUp_},
               {"extras", {{"extras", *options_}}}};
  if (isEditing()) {
    // Takes the id as the record holds it, while productId() gives it as text.
    item["pid"] = valueAt(wearsData_, "product_id");
    wearsModel_->editWears(item, this);
  } else {
    item["imgs"] = photos_.uploads();
    wearsModel_->addWears(item, this);
  }
}

void WearsAddBoard_iPhone::saved(const ApiReply& reply) {
  // Done before the stack check, so the shared product list is marked stale even if this board has
  // already left its stack.
  wearsModel_->setLoaded(false);
  if (!stack()) return;
  if (isEditing()) return stack()->pop(true);
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>())
    analytics->event("clickWearsAdd", {{"pid", textAt(reply.value("product"), "product_id")},
                                       {"user_id", app().shared<CurrentUserStore>().ownId().value_or("")}});
  // One step back leads to the member's products, which search again on appearing because the
  // loaded flag was just cleared.
  if (redirect_ == "myGoods") stack()->pop(true);
  else stack()->popToFirst(true);
}

}  // namespace qzv
