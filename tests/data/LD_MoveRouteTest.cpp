#include "data/LD_MoveRoute.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CatalogBytes.h"

namespace zenval {
namespace {

TLcfMoveRouteItem Command(int32_t code) {
  TLcfMoveRouteItem command;
  command.Code = code;
  return command;
}

TLcfMoveRouteItem Graphic(std::string name, int32_t index) {
  TLcfMoveRouteItem command = Command(34);
  command.Name = std::move(name);
  command.Index = index;
  return command;
}

TLcfMoveRouteItem Sound(std::string name, int32_t volume, int32_t tempo, int32_t balance) {
  TLcfMoveRouteItem command = Command(35);
  command.SoundName = std::move(name);
  command.Volume = volume;
  command.Tempo = tempo;
  command.Balance = balance;
  return command;
}

TLcfMoveRouteItem Switch(int32_t code, int32_t value) {
  TLcfMoveRouteItem command = Command(code);
  command.Value = value;
  return command;
}

// Codes and numbers take seven bits per byte, high part first, so 0x81 0x00 is 1 * 128 + 0 = 128.
// Code 0x22 is followed by a name with its length and an index, 0x23 by a name and three numbers,
// 0x20 and 0x21 by one number. Later tests pick cases by index, so their order matters.
const struct RouteCase {
  const char* What;
  Bytes Encoded;
  std::vector<TLcfMoveRouteItem> Commands;
} kRouteCases[] = {
    {"nothing", {}, {}},
    {"a graphic change", {0x22, 0x03, 0x41, 0x42, 0x43, 0x05}, {Graphic("ABC", 5)}},
    {"two commands without parameters", {0x0E, 0x0F}, {Command(14), Command(15)}},
    {"switches", {0x20, 0x07, 0x21, 0x81, 0x00}, {Switch(32, 7), Switch(33, 128)}},
    {"a sound between others",
     {0x01, 0x23, 0x02, 0x53, 0x45, 0x64, 0x64, 0x32, 0x81, 0x00},
     {Command(1), Sound("SE", 100, 100, 50), Command(128)}},
};

TEST(MoveRoute, CommandsDecodeFromAndEncodeToTheirBytes) {
  for (const RouteCase& c : kRouteCases) {
    TLcfMoveRoute route;
    route.SetData(c.Encoded);
    EXPECT_EQ(route.Commands, c.Commands) << c.What;
    EXPECT_EQ(route.RouteData, c.Encoded) << c.What;
    EXPECT_EQ(route.RouteSize, static_cast<int32_t>(c.Encoded.size())) << c.What;

    // Only Commands is set here, so the bytes and the size must come from encoding on save. An
    // empty route omits the size chunk but still writes chunk 12.
    TLcfMoveRoute edited;
    edited.Commands = c.Commands;
    const Bytes size = c.Encoded.empty() ? Bytes{} : Chunk(11, {uint8_t(c.Encoded.size())});
    EXPECT_EQ(Saved(edited), Concat({size, Chunk(12, c.Encoded), {0x00}})) << c.What;
  }
}

TEST(MoveRoute, ClearGivesAnEmptyRepeatingRoute) {
  TLcfMoveRoute route;
  route.SetData(kRouteCases[1].Encoded);
  route.Repeat = false;
  route.SkipBlocked = true;
  route.Clear();
  EXPECT_TRUE(route.Commands.empty());
  EXPECT_TRUE(route.RouteData.empty());
  EXPECT_EQ(route.RouteSize, 0);
  EXPECT_TRUE(route.Repeat);
  EXPECT_FALSE(route.SkipBlocked);
  EXPECT_EQ(Saved(route), (Bytes{0x0C, 0x00, 0x00}));
}

TEST(MoveRoute, RoundTripsByteForByte) {
  // Chunk 0x0B holds the size 6 and 0x0C the six route bytes; 0x15 turns repeating off and 0x16
  // turns skipping on.
  const Bytes stored = {0x0B, 0x01, 0x06, 0x0C, 0x06, 0x22, 0x03, 0x41, 0x42,
                        0x43, 0x05, 0x15, 0x01, 0x00, 0x16, 0x01, 0x01, 0x00};
  TLcfMoveRoute route;
  Load(route, stored);
  EXPECT_EQ(route.Commands, (std::vector{Graphic("ABC", 5)}));
  EXPECT_FALSE(route.Repeat);
  EXPECT_TRUE(route.SkipBlocked);
  EXPECT_EQ(Saved(route), stored);

  TLcfMoveRoute copy;
  copy.Assign(route);
  EXPECT_EQ(Saved(copy), stored);
}

TEST(MoveRoute, TheBytesDecideHowMuchIsDecodedNotTheSizeChunk) {
  // A size of 0, 1 or 127 makes no difference to the three commands, and RouteSize is set to the
  // real 3.
  for (uint8_t size : {0x00, 0x01, 0x7F}) {
    TLcfMoveRoute route;
    Load(route, Concat({Chunk(11, {size}), Chunk(12, {0x0E, 0x0F, 0x10}), {0x00}}));
    EXPECT_EQ(route.Commands, (std::vector{Command(14), Command(15), Command(16)})) << +size;
    EXPECT_EQ(route.RouteSize, 3) << +size;
  }
  TLcfMoveRoute sizeOnly;
  Load(sizeOnly, Concat({Chunk(11, {0x05}), {0x00}}));
  EXPECT_TRUE(sizeOnly.Commands.empty());
  EXPECT_EQ(sizeOnly.RouteSize, 0);
}

// Names and values are ignored, but the number of commands is not: a shared beginning is not
// enough.
TEST(MoveRoute, SameCommandsComparesCodesOnly) {
  const struct {
    std::vector<TLcfMoveRouteItem> A, B;
    bool Same;
  } cases[] = {
      {{Graphic("ABC", 1), Command(14)}, {Graphic("XYZ", 2), Command(14)}, true},
      {{}, {}, true},
      {{Graphic("ABC", 1), Command(14)}, {Graphic("ABC", 1), Command(15)}, false},
      {{Command(14)}, {Command(14), Command(14)}, false},
      {{Switch(32, 1)}, {Switch(33, 1)}, false},
  };
  for (const auto& c : cases) {
    TLcfMoveRoute a, b;
    a.Commands = c.A;
    b.Commands = c.B;
    EXPECT_EQ(a.SameCommands(b), c.Same);
    EXPECT_EQ(b.SameCommands(a), c.Same);
  }
}

// Every command boundary of the block is a shorter route; every other cut is a read error.
TEST(MoveRoute, ACommandCutShortIsAReadErrorThatKeepsTheRoute) {
  const Bytes full = kRouteCases[4].Encoded;
  // The first command is one byte and the sound takes the next seven, so commands end after 1 and
  // 8 bytes. A cut at 9 splits the two-byte code 128. SetData has to decode everything before it
  // replaces the old route.
  const std::vector<size_t> boundaries = {0, 1, 8};
  for (size_t n = 0; n < full.size(); ++n) {
    TLcfMoveRoute route;
    route.SetData(kRouteCases[2].Encoded);
    const Bytes cut(full.begin(), full.begin() + n);
    if (std::ranges::find(boundaries, n) != boundaries.end()) {
      EXPECT_NO_THROW(route.SetData(cut)) << n;
      continue;
    }
    EXPECT_THROW(route.SetData(cut), EReadError) << n;
    EXPECT_EQ(route.Commands, kRouteCases[2].Commands) << n;
    EXPECT_EQ(route.RouteData, kRouteCases[2].Encoded) << n;
  }
  // The name claims 2147483647 bytes with two left, so its length must be checked against the data
  // before use.
  const Bytes longName = {0x22, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x05};
  TLcfMoveRoute route;
  EXPECT_THROW(route.SetData(longName), EReadError);
  EXPECT_THROW(Load(route, Concat({Chunk(12, {0x22, 0x03, 0x41}), {0x00}})), EReadError);
}

// The set-move-route command carries its route one byte per parameter; a cut keeps the commands
// that are whole before it, whatever the cut, and never reads past the parameters.
TEST(MoveRoute, ParametersOfAScriptLineDecodeUpToTheirLastWholeCommand) {
  const Bytes full = kRouteCases[4].Encoded;  // command 1, a sound, command 128
  for (size_t n = 0; n <= full.size(); ++n) {
    const std::vector<int32_t> params(full.begin(), full.begin() + n);
    const size_t whole = n < 1 ? 0 : n < 8 ? 1 : n < 10 ? 2 : 3;
    TLcfMoveRoute route;
    route.SetFromParams(params);
    const std::vector<TLcfMoveRouteItem> expected(kRouteCases[4].Commands.begin(),
                                                  kRouteCases[4].Commands.begin() + whole);
    EXPECT_EQ(route.Commands, expected) << n;
    EXPECT_EQ(route.RouteSize, static_cast<int32_t>(route.RouteData.size())) << n;
  }
  TLcfMoveRoute route;
  route.SetFromParams(std::vector<int32_t>{0x0E, 0x22, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x05});
  EXPECT_EQ(route.Commands, std::vector<TLcfMoveRouteItem>{Command(14)});
  // Only the low byte of a parameter counts: 0x10F is 0x0F.
  route.SetFromParams(std::vector<int32_t>{0x10F, -242});
  EXPECT_EQ(route.Commands, (std::vector<TLcfMoveRouteItem>{Command(15), Command(14)}));
}

}  // namespace
}  // namespace zenval
