/*
 * Checks how a template name is turned into a file when a search path also holds named subfolders.
 * The tests write small XML templates into a temporary directory, then ask the app's shared
 * library for them by name, with no folder or extension. Every template carries a single element
 * whose id says which file was picked. The fixture registers the directory and two folders before
 * a test body runs, so files written afterwards must still be found.
 */
#include "platform/ui/layout/TemplateLibrary.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

// An output stream does not create directories, so the parents are made first. The stream closes
// when the function returns, so the whole text is on disk before a lookup reads it.
void write(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string onlyElement(std::string_view id) { return "<template><view id=\"" + std::string(id) + "\"/></template>"; }

// A board whose template must exist.
class CheckoutBoard : public Board {
 public:
  explicit CheckoutBoard(Application& app) : Board(app) { declareClass("AlipayBoard_iPhone"); }
};

class TemplateBoardFoldersTest : public ::testing::Test {
 protected:
  TemplateBoardFoldersTest() {
    library().addSearchPath(templates.path());
    library().addTemplateFolder("alipay");
    library().addTemplateFolder("weizhifu");
  }
  TemplateLibrary& library() { return app->shared<TemplateLibrary>(); }
  // Returns the id that onlyElement put into the chosen file, which tells candidates of the same
  // name apart. A template without children would make at(0) throw.
  std::string foundId(std::string_view name) {
    auto layout = library().find(name);
    return layout ? layout->root().children.at(0).id : "(none)";
  }

  // Declared before app, so the directory object is destroyed after the app that was told to
  // search it.
  TempDir templates;
  TestApp app;
};

TEST_F(TemplateBoardFoldersTest, TheCheckoutAndWeChatBoardsAreFoundInTheirFolders) {
  write(templates.path() / "alipay" / "AlipayBoard_iPhone.xml", onlyElement("checkout"));
  write(templates.path() / "alipay" / "AlipayCell_iPhone.xml", onlyElement("payWay"));
  // The name asked for below has no "-568h", so the lookup has to accept a file with that suffix
  // for the plain name.
  write(templates.path() / "weizhifu" / "WeizhifuBoard_iPhone-568h.xml", onlyElement("wechat"));
  EXPECT_EQ(foundId("AlipayCell_iPhone"), "payWay");
  EXPECT_EQ(foundId("WeizhifuBoard_iPhone"), "wechat");
  EXPECT_EQ(foundId("Elsewhere_iPhone"), "(none)");

  auto board = Board::make<CheckoutBoard>(app.app());
  EXPECT_NE(board->view()->findById("checkout"), nullptr);
}

TEST_F(TemplateBoardFoldersTest, AFolderAddedLaterWinsOverTheBoardFoldersOfEarlierOnes) {
  write(templates.path() / "alipay" / "AlipayBoard_iPhone-568h@2x.xml", onlyElement("shipped"));
  TempDir override;  // has no board folders at all
  write(override.path() / "AlipayBoard_iPhone.xml", onlyElement("override"));
  // The later path is consulted first. Its plain file beats even the "-568h@2x" file in a folder
  // of the earlier path.
  library().addSearchPath(override.path());
  EXPECT_EQ(foundId("AlipayBoard_iPhone"), "override");
  // With the file gone, the same name must lead back to the earlier path.
  std::filesystem::remove(override.path() / "AlipayBoard_iPhone.xml");
  EXPECT_EQ(library().locate("AlipayBoard_iPhone"), templates.path() / "alipay" / "AlipayBoard_iPhone-568h@2x.xml");
}

TEST_F(TemplateBoardFoldersTest, OnlyAddedSubfoldersAreSearchedInTheOrderAdded) {
  write(templates.path() / "market" / "MarketBoard_iPhone.xml", onlyElement("market"));
  write(templates.path() / "weizhifu" / "SharedCell_iPhone.xml", onlyElement("fromWeChat"));
  write(templates.path() / "market" / "SharedCell_iPhone.xml", onlyElement("fromMarket"));
  EXPECT_EQ(foundId("MarketBoard_iPhone"), "(none)");
  // The miss just above must not stick: the same name is found once its folder is registered.
  library().addTemplateFolder("market");
  // Adding a folder a second time neither duplicates it nor moves it, so "alipay" stays first in
  // the list.
  library().addTemplateFolder("alipay");
  EXPECT_EQ(library().templateFolders(), (std::vector<std::string>{"alipay", "weizhifu", "market"}));
  EXPECT_EQ(foundId("MarketBoard_iPhone"), "market");
  // Both weizhifu and market hold this file, and weizhifu was added first.
  EXPECT_EQ(foundId("SharedCell_iPhone"), "fromWeChat");
}

}  // namespace
}  // namespace qzv::test
