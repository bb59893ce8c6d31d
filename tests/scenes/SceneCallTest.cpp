#include "scenes/SceneCall.h"

#include <gtest/gtest.h>

#include <optional>

namespace zenval {
namespace {

TEST(SceneCallTest, AHandleWritesTheResultForItsCallerOnce) {
  TSceneResult<int> result;
  const TSceneResultHandle<int> handle = result.Handle();
  EXPECT_EQ(result.Take(), std::nullopt) << "nothing before the called scene writes";
  EXPECT_TRUE(handle.Write(7));
  EXPECT_EQ(result.Take(), 7);
  EXPECT_EQ(result.Take(), std::nullopt) << "taking empties it";
}

TEST(SceneCallTest, AHandleWritesNothingWhenItsCallerIsGoneOrThereIsNone) {
  TSceneResultHandle<int> handle;
  EXPECT_FALSE(handle.Write(1)) << "a request without a caller's result";
  {
    TSceneResult<int> result;
    handle = result.Handle();
  }
  EXPECT_FALSE(handle.Write(2));
}

}  // namespace
}  // namespace zenval
