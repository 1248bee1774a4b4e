#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "DataTestEnv.h"

namespace meow::test {

// A fresh data folder and a store started on it.
class StartedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DataTestEnv::Start(store)); }
  // A restarted store reading the files this one wrote.
  DataStore& Restart() {
    DataTestEnv::MarkStarted();
    restarted.emplace();
    EXPECT_TRUE(DataTestEnv::Start(*restarted));
    return *restarted;
  }

  DataTestEnv env;
  DataStore store;
  std::optional<DataStore> restarted;
};

}  // namespace meow::test
