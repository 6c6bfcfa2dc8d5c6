/*
 * Checks cells that build themselves from a template named after their declared class, from
 * creation through data and layout to unloading. The fixture adds the test templates to the shared
 * library first, because making a cell looks its template up at once. The last test goes through
 * the registry that makes cells from a class name.
 */
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "tests/platform/ui/Probes.h"
#include "tests/platform/ui/RowCell.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class TemplateCellTest : public ::testing::Test {
 protected:
  TemplateCellTest() { app->shared<TemplateLibrary>().addSearchPath(uiTestTemplates()); }
  TestApp app;
};

TEST_F(TemplateCellTest, TakesItsTemplatesSizeAndElements) {
  auto cell = TemplateCell::make<RowCell>(app.app());
  EXPECT_EQ(cell->templateSize(), (Size{320, 60}));
  EXPECT_EQ(cell->frame(), (Rect{0, 0, 320, 60}));
  EXPECT_TRUE(cell->query("#del").exists());
  EXPECT_EQ(cell->query("#del").view()->signalClass(), "RowCell_iPhone");
}

TEST_F(TemplateCellTest, SettingDataCallsTheDataHookThenTheLayoutHook) {
  auto cell = TemplateCell::make<RowCell>(app.app());
  // Drops anything recorded while the cell was being made, so the list below holds only what
  // setData causes.
  cell->hooks.clear();
  cell->setData(Json{{"name", "甲"}});
  EXPECT_EQ(cell->hooks, (std::vector<std::string>{"dataDidChange", "layoutDidFinish"}));
  EXPECT_EQ(cell->query("#name").text(), "甲");
  EXPECT_EQ(cell->query("#name").frame(), (Rect{10, 0, 200, 60}));
  // The delete element ends at 260 + 60 = 320, the cell's right edge.
  EXPECT_EQ(cell->query("#del").frame(), (Rect{260, 0, 60, 60}));
}

TEST_F(TemplateCellTest, UnloadRunsWhenTheLastOwnerLetsGo) {
  // The flag lives outside the cell because it is read after the cell has been destroyed.
  struct Watched : RowCell {
    Watched(Application& app, bool* unloaded) : RowCell(app), unloaded(unloaded) {}
    void unload() override { *unloaded = true; }
    bool* unloaded;
  };
  bool unloaded = false;
  auto cell = TemplateCell::make<Watched>(app.app(), &unloaded);
  auto parent = View::make<View>();
  parent->addSubview(cell);
  // The parent still holds a share, so this drops one of two owners and must not unload the cell.
  cell.reset();
  EXPECT_FALSE(unloaded);
  parent.reset();
  EXPECT_TRUE(unloaded);
}

TEST_F(TemplateCellTest, ACellWithoutItsTemplateIsAnError) {
  struct Lost : TemplateCell {
    // No template of this name is found, and the failure surfaces as an exception from make, not
    // as an empty cell.
    explicit Lost(Application& app) : TemplateCell(app) { declareClass("LostCell_iPhone"); }
  };
  EXPECT_THROW(TemplateCell::make<Lost>(app.app()), TemplateError);
}

TEST_F(TemplateCellTest, CellClassesMakeOnlyWhatWasAdded) {
  CellClasses& classes = app->shared<CellClasses>();
  // The class is registered by type but looked up by its declared name. An unknown name gives null
  // instead of the exception a missing template causes.
  classes.add<RowCell>();
  EXPECT_TRUE(classes.has("RowCell_iPhone"));
  auto cell = classes.make("RowCell_iPhone");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->className(), "RowCell_iPhone");
  EXPECT_EQ(classes.make("Other_iPhone"), nullptr);
}

}  // namespace
}  // namespace qzv::test
