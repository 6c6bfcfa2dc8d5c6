/*
 * Checks how an Application makes, finds, replaces and destroys its shared instances, and that its
 * folders are open to their owner alone. shared makes an instance on first use, whereas find only
 * looks and gives null when there is none. The small types here record their construction or
 * destruction, so the tests can compare counts and order.
 */
#include "platform/core/OwnerOnlyFolders.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qzv {
namespace {

// The count is static and so spans all applications, which is why the test sets it to 0 before it
// starts.
struct Counter {
  explicit Counter(Application& app) : app(app) { ++made; }
  Application& app;
  static inline int made = 0;
};

struct Service {
  virtual ~Service() = default;
  virtual std::string name() const { return "real"; }
};
struct FakeService : Service {
  std::string name() const override { return "fake"; }
};

// Three requests across two applications make two instances: the repeated request in the first one
// makes nothing new.
TEST(ApplicationTest, SharedInstancesAreOnePerApplication) {
  Counter::made = 0;
  test::TestApp first, second;
  Counter& a = first->shared<Counter>();
  EXPECT_EQ(&a, &first->shared<Counter>());
  EXPECT_NE(&a, &second->shared<Counter>());
  EXPECT_EQ(Counter::made, 2);
  EXPECT_EQ(&a.app, &first.app());
}

TEST(ApplicationTest, AnInstalledDoubleReplacesTheService) {
  test::TestApp app;
  EXPECT_EQ(app->find<Service>(), nullptr);
  app->install<Service>(std::make_shared<FakeService>());
  EXPECT_EQ(app->find<Service>()->name(), "fake");
  EXPECT_TRUE(std::filesystem::is_directory(app->cachesDir()));
  EXPECT_TRUE(std::filesystem::is_directory(app->documentsDir()));
}

// Instances that note, as they go, which of the others are still there.
std::vector<std::string>* farewells = nullptr;

struct LateModel {
  explicit LateModel(Application&) {}
  ~LateModel() { farewells->push_back("model"); }
};
struct LateStore {
  explicit LateStore(Application&) {}
  ~LateStore() { farewells->push_back("store"); }
};
// Like the window: made first, it observes a model made after it.
struct ViewHolder {
  // Marks the type as one to destroy ahead of the unmarked instances, however early it was made.
  static constexpr bool holdsViews = true;
  explicit ViewHolder(Application& app) : app(app) {}
  ~ViewHolder() {
    farewells->push_back(std::string("screen sees model: ") + (app.find<LateModel>() ? "yes" : "no"));
    // Work done on the way out may still reach for a shared instance.
    app.shared<LateStore>();
  }
  Application& app;
};

// Newest first alone would destroy the model before the holder, which was made earlier. The flag
// puts the holder first, so it still finds the model. Its destructor then makes the store, now the
// newest instance, so "store" comes before "model".
TEST(ApplicationTest, WhatHoldsViewsGoesFirstThenTheRestNewestFirst) {
  std::vector<std::string> said;
  // Set before the application exists and cleared after its scope ends, because the destructors
  // write through this pointer.
  farewells = &said;
  {
    test::TestApp app;
    app->shared<ViewHolder>();
    app->shared<LateModel>();
  }
  farewells = nullptr;
  EXPECT_EQ(said, (std::vector<std::string>{"screen sees model: yes", "store", "model"}));
}

TEST(ApplicationTest, ARemovedServiceIsGoneAndAbsentOnesAreNoFault) {
  test::TestApp app;
  app->install<Service>(std::make_shared<FakeService>());
  app->remove<Service>();
  EXPECT_EQ(app->find<Service>(), nullptr);
  app->remove<Service>();
  EXPECT_EQ(app->find<Service>(), nullptr);
}

TEST(ApplicationTest, TheDataFolderAndItsSubfoldersAreTheOwnersAlone) {
  test::TestApp app;
  for (const auto& folder : {app->dataDir(), app->documentsDir(), app->cachesDir()}) {
    // The mask keeps only the read, write and execute bits, so special bits cannot upset the
    // comparison.
    auto perms = std::filesystem::status(folder).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all) << folder;
  }
  const auto nested = app->dataDir() / "im" / "alice" / "files";
  // A result that tests false means success.
  ASSERT_FALSE(createOwnerOnlyFolders(nested));
  // Climbs from files through alice to im and stops at the data folder, checked above, so folders
  // made on the way are covered too.
  for (auto level = nested; level != app->dataDir(); level = level.parent_path())
    EXPECT_EQ(std::filesystem::status(level).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << level;
  EXPECT_FALSE(createOwnerOnlyFolders(nested)) << "an existing folder is no failure";
}

}  // namespace
}  // namespace qzv
