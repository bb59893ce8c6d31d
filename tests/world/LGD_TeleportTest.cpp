#include "world/LGD_Teleport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/CatalogBytes.h"
#include "support/FullSave.h"

namespace zenval {
namespace {

std::vector<int32_t> Ids(const TLcfgTeleport& points) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < points.Count(); ++i) ids.push_back(points.ItemAt(i)->Id());
  return ids;
}

TEST(Teleport, TheEscapePointIsAlwaysItemZeroAndSetPointLeavesItAlone) {
  TLcfgTeleport points;
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0}));
  points.SetPoint(7, 3, 4, true, 12);
  points.SetPoint(2, 1, 1, false, 0);
  points.SetPoint(0, 9, 9, false, 0);
  points.SetPoint(-1, 9, 9, false, 0);
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0, 2, 7}));
  EXPECT_EQ(points.EscapePoint().X, 0);
  const TLcfgTeleportItem& seven = points.Point(2);
  EXPECT_EQ(seven.MapId, 7);
  EXPECT_EQ(seven.Y, 4);
  EXPECT_EQ(seven.Switch, 12);

  points.RemovePoint(0);
  points.RemovePoint(2);
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0, 7})) << "the others keep their numbers";
  EXPECT_THROW(points.Point(2), std::logic_error);
  points.Reset();
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0}));
}

TEST(Teleport, ALoadPutsBackTheEscapePointAndDropsNumbersBelowIt) {
  TLcfgTeleport points;
  const Bytes saved = ListOf({{-4, RecordOf({IntOf(1, 3)})}, {5, RecordOf({IntOf(2, 8)})}});
  TByteReader reader(saved);
  points.LoadFromStream(reader);
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(points.Point(1).X, 8);

  const Bytes broken = {3, 1};
  TByteReader cut(broken);
  EXPECT_ANY_THROW(points.LoadFromStream(cut));
  EXPECT_EQ(Ids(points), (std::vector<int32_t>{0}));
}

}  // namespace
}  // namespace zenval
