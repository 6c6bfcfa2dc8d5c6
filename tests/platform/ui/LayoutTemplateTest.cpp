/*
 * Covers a layout template from XML to views. The parameterised cases give the parser broken text
 * and check the file, line and wording of the error; another test builds real controls and checks
 * attributes, titles and the order of style rules. The library tests write files to a temporary
 * folder and check which one is picked for a name, how often it is read and how errors surface,
 * including when a board first builds its view.
 */
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/LayoutTemplate.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/window/Screen.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

// Replaces a file of the same name. Binary mode writes the line ends as given, and the stream
// closes on return, so the file is complete when the library reads it.
void write(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The line counts from 1 in the XML text, and the last field is a piece the message has to
// contain.
struct FaultCase {
  const char* xml;
  int line;
  const char* mentions;
};

class TemplateFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  TestApp app;
};

TEST_P(TemplateFaultTest, NamesTheFileAndLine) {
  try {
    LayoutTemplate::parse(GetParam().xml, "Probe_iPhone.xml", app->shared<ElementKinds>());
    FAIL() << "accepted:\n" << GetParam().xml;
  } catch (const TemplateError& error) {
    EXPECT_EQ(error.file(), "Probe_iPhone.xml");
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
    std::string message = error.what();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test, for example for "Probe_iPhone.xml:3: ".
    EXPECT_EQ(message.rfind("Probe_iPhone.xml:" + std::to_string(GetParam().line) + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
  }
}

const FaultCase kFaults[] = {
    {"<template>\n  <label id=\"a\">\n</template>", 3, "malformed XML"},
    {"<template>\n  <view/>\n  <marquee id=\"x\"/>\n</template>", 3, "unknown element <marquee>"},
    {"<template>\n  <label id=\"a\" colour=\"red\"/>\n</template>", 2, "unknown attribute \"colour\""},
    {"<template>\n\n  <view style=\"top: 1px; color: #12\"/>\n</template>", 3, "#12"},
    {"<template>\n  <style>\n    #a { top: 1px; }\n    #b { left: 1em; }\n  </style>\n</template>", 4, "1em"},
    {"<template>\n  <button tag=\"one\"/>\n</template>", 2, "bad tag"},
    {"<template>\n  <input keyboard=\"qwerty\"/>\n</template>", 2, "qwerty"},
    {"<template>\n  <label>\n    <view/>\n  </label>\n</template>", 3, "holds no elements"},
    {"<screen>\n</screen>", 1, "<template>"},
    {"<template style=\"width: big\">\n</template>", 1, "big"},
    {"<template>\n  <view/>\n  <cell id=\"x\"/>\n</template>", 3, "needs the attribute \"type\""},
    {"<template>\n  <view style=\"color:#0123456789abcdef01234567\"/>\n</template>", 2, "#0123456789abcdef01234567"},
};

INSTANTIATE_TEST_SUITE_P(Faults, TemplateFaultTest, ::testing::ValuesIn(kFaults));

TEST(LayoutTemplateTest, BuildsKindsWithAttributesTextAndRuleStyles) {
  TestApp app;
  auto layout = LayoutTemplate::parse(R"(<template style="background-color: #f3f3f2">
  <style>
    button { font-size: 13px; }
    .big { font-size: 20px; }
    #commit { color: #ff0000; }
  </style>
  <input id="mobile" tag="101" placeholder="手机号" keyboard="number"/>
  <input id="password" tag="102" secure="yes" return-key="done"/>
  <button id="commit" class="big" signal="commit" title-highlighted="按下" style="font-size: 16px">登录</button>
  <button id="other" class="big"/>
</template>)",
                                      "Sign_iPhone.xml", app->shared<ElementKinds>());
  auto owner = View::make<View>();
  // The root's own style goes to the owner that is passed in, and the elements become views inside
  // it. The name given last is what the button returns as its signalClass.
  TemplateBuilder::build(*layout, app->shared<ElementKinds>(), *owner, "Sign_iPhone");
  EXPECT_EQ(owner->style().backgroundColor, Color::rgb(243, 243, 242));

  auto* mobile = dynamic_cast<TextField*>(owner->findById("mobile"));
  ASSERT_NE(mobile, nullptr);
  EXPECT_EQ(mobile->tag(), 101);
  EXPECT_EQ(mobile->placeholder(), "手机号");
  EXPECT_EQ(mobile->keyboardType(), KeyboardType::numberPad);
  auto* password = dynamic_cast<TextField*>(owner->viewWithTag(102));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->isSecure());
  EXPECT_EQ(password->returnKey(), ReturnKey::done);

  auto* commit = dynamic_cast<Button*>(owner->findById("commit"));
  ASSERT_NE(commit, nullptr);
  // The element's text becomes the normal title, and title-highlighted fills only the highlighted
  // state.
  EXPECT_EQ(commit->title(ControlState::normal), "登录");
  EXPECT_EQ(commit->title(ControlState::highlighted), "按下");
  EXPECT_EQ(commit->signalName(), "commit");
  EXPECT_EQ(commit->signalClass(), "Sign_iPhone");
  // The style attribute beats the id rule, which beats the class rule, which beats the element rule.
  EXPECT_EQ(commit->style().font.size, 16);
  // The style attribute names only a font size, so the colour from the id rule still applies. The
  // other button has no such attribute, and its class rule gives 20 over the 13 of the element
  // rule.
  EXPECT_EQ(commit->style().textColor, Color::rgb(255, 0, 0));
  EXPECT_EQ(owner->findById("other")->style().font.size, 20);
}

class TemplateLibraryTest : public ::testing::Test {
 protected:
  TemplateLibraryTest() { app->shared<TemplateLibrary>().addSearchPath(folder.path()); }

  // Declared before the app: members are destroyed in reverse order, so the folder outlives the
  // app whose library searches it.
  TempDir folder;
  TestApp app;
  TemplateLibrary& library() { return app->shared<TemplateLibrary>(); }
  // The id of the only element of the template found for `name`.
  std::string foundId(std::string_view name) {
    // A template whose root has no children makes at(0) throw, so the files written here need at
    // least one element.
    auto layout = library().find(name);
    return layout ? layout->root().children.at(0).id : "(none)";
  }
};

TEST_F(TemplateLibraryTest, DeviceVariantsComeFirstOnATallScreen) {
  write(folder.path() / "Card_iPhone.xml", "<template><view id=\"plain\"/></template>");
  EXPECT_EQ(foundId("Card_iPhone"), "plain");
  // From here on each new file outranks those before it: plain, @2x, -568h, then -568h@2x. The
  // name was already found once, yet the new file is picked up, so an earlier result is not kept
  // for the name itself.
  write(folder.path() / "Card_iPhone@2x.xml", "<template><view id=\"retina\"/></template>");
  EXPECT_EQ(foundId("Card_iPhone"), "retina");
  write(folder.path() / "Card_iPhone-568h.xml", "<template><view id=\"tall\"/></template>");
  EXPECT_EQ(foundId("Card_iPhone"), "tall");
  write(folder.path() / "Card_iPhone-568h@2x.xml", "<template><view id=\"tallRetina\"/></template>");
  EXPECT_EQ(foundId("Card_iPhone"), "tallRetina");
}

TEST_F(TemplateLibraryTest, FoldersAddedLaterAreSearchedFirst) {
  TempDir override;
  write(folder.path() / "Card_iPhone-568h.xml", "<template><view id=\"shipped\"/></template>");
  write(override.path() / "Card_iPhone.xml", "<template><view id=\"override\"/></template>");
  // The folder counts before the variant: a plain file in the folder added last wins over a -568h
  // file in the earlier one.
  library().addSearchPath(override.path());
  EXPECT_EQ(foundId("Card_iPhone"), "override");
}

TEST_F(TemplateLibraryTest, AShortScreenSkipsTheTallVariants) {
  write(folder.path() / "Card_iPhone.xml", "<template><view id=\"plain\"/></template>");
  write(folder.path() / "Card_iPhone@2x.xml", "<template><view id=\"retina\"/></template>");
  write(folder.path() / "Card_iPhone-568h@2x.xml", "<template><view id=\"tallRetina\"/></template>");
  // At 480 points high, the -568h@2x file is passed over although it would rank first on the tall
  // screen, and @2x is the best that remains.
  app->shared<Screen>().setSize({320, 480});
  EXPECT_EQ(foundId("Card_iPhone"), "retina");
}

TEST_F(TemplateLibraryTest, EachFileIsReadOnce) {
  write(folder.path() / "Card_iPhone.xml", "<template><view id=\"first\"/></template>");
  auto first = library().find("Card_iPhone");
  write(folder.path() / "Card_iPhone.xml", "<template><view id=\"second\"/></template>");
  // The same pointer comes back, so a file changed on disk has no effect once it has been read in
  // this app.
  EXPECT_EQ(library().find("Card_iPhone"), first);
  EXPECT_EQ(foundId("Card_iPhone"), "first");
}

TEST_F(TemplateLibraryTest, MissingFileIsAnErrorNamingTheFile) {
  // A missing file is a plain null from find but an exception from load. Code that can do without
  // the template uses the first, code that needs it the second.
  EXPECT_EQ(library().find("Nowhere_iPhone"), nullptr);
  try {
    library().load("Nowhere_iPhone");
    FAIL() << "a missing template loaded";
  } catch (const TemplateError& error) {
    EXPECT_NE(std::string(error.what()).find("Nowhere_iPhone.xml"), std::string::npos) << error.what();
  }
}

TEST_F(TemplateLibraryTest, BrokenFileIsAnErrorNamingTheFileAndLine) {
  write(folder.path() / "Broken_iPhone.xml", "<template>\n  <label id=\"a\">\n  <view/>\n</template>\n");
  try {
    // Null stands for a missing file only; one that exists but can't be parsed makes find throw as
    // well.
    library().find("Broken_iPhone");
    FAIL() << "a broken template loaded";
  } catch (const TemplateError& error) {
    EXPECT_EQ(error.file(), "Broken_iPhone.xml");
    EXPECT_GT(error.line(), 1);
  }
}

TEST_F(TemplateLibraryTest, ABoardWhoseTemplateIsMissingFailsToMakeItsViews) {
  class Strict : public Board {
   public:
    explicit Strict(Application& app) : Board(app) { declareClass("Strict_iPhone"); }
  };
  auto board = Board::make<Strict>(app.app());
  // Making the board succeeds without a template. The error comes when view() is asked for, so
  // that is the call to guard.
  EXPECT_THROW(board->view(), TemplateError);
}

TEST_F(TemplateLibraryTest, ACellOfAnUnknownClassIsAnErrorAtItsLine) {
  write(folder.path() / "Outer_iPhone.xml", "<template>\n  <view/>\n  <cell id=\"inner\" type=\"Ghost_iPhone\"/>\n</template>");
  auto board = Board::make<ProbeBoard>(app.app(), "Outer_iPhone", nullptr);
  try {
    board->view();
    FAIL() << "built a cell nobody added";
  } catch (const TemplateError& error) {
    EXPECT_EQ(error.file(), "Outer_iPhone.xml");
    EXPECT_EQ(error.line(), 3);
    EXPECT_NE(std::string(error.what()).find("Ghost_iPhone"), std::string::npos);
  }
}

}  // namespace
}  // namespace qzv::test
