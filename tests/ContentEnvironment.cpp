// Every test reads the shipped data files from where a native run finds them, whether or not it
// starts a whole game first.
#include <gtest/gtest.h>

#include "apps/common/HeadlessGame.h"

namespace {

class ContentEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app::UseNativeContentFolder(); }
};

[[maybe_unused]] ::testing::Environment* const kContent =
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment);

}  // namespace
