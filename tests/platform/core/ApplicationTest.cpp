#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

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

}  // namespace
}  // namespace qzv
