#include "common/ErrorPlace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/ByteReader.h"
#include "common/ControlFlow.h"

namespace zenval {
namespace {

struct TReset : ControlFlowException {};

// The places of the error that work raises, from a handler of exactly type Error.
template <class Error, class Work>
std::vector<TErrorPlace> PlacesOf(Work work) {
  try {
    work();
  } catch (const Error&) {
    return ErrorPlaces(std::current_exception());
  }
  ADD_FAILURE() << "nothing was raised";
  return {};
}

TEST(ErrorPlaceTest, PlacesAreNotedInnermostFirstAndTheErrorPassesOnUnchanged) {
  const std::vector<TErrorPlace> places = PlacesOf<EReadError>([] {
    InErrorFile("/games/quest/ZENVAL_RT.ldb", [] {
      InErrorChunk(
          [] { return std::string("Actors"); },
          [] { InErrorChunk([] { return std::to_string(3); }, [] { throw EReadError(); }); });
    });
  });
  const std::vector<TErrorPlace> expected = {{EErrorPlace::Chunk, "3"},
                                             {EErrorPlace::Chunk, "Actors"},
                                             {EErrorPlace::File, "/games/quest/ZENVAL_RT.ldb"}};
  EXPECT_EQ(places, expected);
  EXPECT_EQ(DescribeErrorPlaces(places, "/games/quest/", TTextEncoding::ShiftJis()),
            "in ZENVAL_RT.ldb, at Actors/3");
  EXPECT_EQ(ErrorChunkPath(places), "Actors/3");
}

TEST(ErrorPlaceTest, AnErrorHandledOnTheWayLeavesNothingForTheNext) {
  try {
    InErrorFile("Save01.lsd", [] { throw std::runtime_error("first"); });
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(PlacesOf<std::runtime_error>([] { throw std::runtime_error("second"); }).empty());
  const std::vector<TErrorPlace> third = PlacesOf<std::runtime_error>([] {
    InErrorChunk([] { return std::string("System"); }, [] { throw std::runtime_error("third"); });
  });
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].Text, "System") << "the first error's file is not the third's";
}

TEST(ErrorPlaceTest, ControlFlowPassesWithoutBeingDescribed) {
  bool described = false;
  EXPECT_THROW(InErrorFile("Map0001.lmu", [] { throw TReset(); }), TReset);
  EXPECT_THROW(InErrorChunk(
                   [&described] {
                     described = true;
                     return std::string("Events");
                   },
                   [] { throw TReset(); }),
               TReset);
  EXPECT_FALSE(described);
  EXPECT_EQ(InErrorChunk(
                [&described] {
                  described = true;
                  return std::string();
                },
                [] { return 7; }),
            7);
  EXPECT_FALSE(described) << "work that succeeds is never described";
}

TEST(ErrorPlaceTest, TheLineNamesFilesInsideTheGameRelativelyAndTextAsUtf8) {
  const struct {
    const char* What;
    std::vector<TErrorPlace> Places;  // innermost first
    const char* Line;
    TTextEncoding Encoding = TTextEncoding::ShiftJis();
  } cases[] = {
      {"no places", {}, ""},
      {"a file of the game", {{EErrorPlace::File, "/g/Title/title.png"}}, "in Title/title.png"},
      {"a file elsewhere", {{EErrorPlace::File, "/rtp/Title/a.png"}}, "in /rtp/Title/a.png"},
      {"a Shift-JIS name on the disk",
       {{EErrorPlace::File, "/g/Title/\x83\x5E\x83\x43\x83\x67\x83\x8B.png"}},
       "in Title/\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB.png"},
      {"a name of a game in code page 1252",
       {{EErrorPlace::File, "/g/Picture/caf\xE9.png"}},
       "in Picture/caf\xC3\xA9.png",
       *TTextEncoding::Named("1252")},
      {"chunks without a file",
       {{EErrorPlace::Chunk, "Name"}, {EErrorPlace::Chunk, "Actors"}},
       "at Actors/Name"},
      {"a file inside another's chunk",
       {{EErrorPlace::File, "/g/Title/a.png"},
        {EErrorPlace::Chunk, "System"},
        {EErrorPlace::File, "/g/Save01.lsd"}},
       "in Save01.lsd, at System; in Title/a.png"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DescribeErrorPlaces(c.Places, "/g/", c.Encoding), c.Line) << c.What;
}

}  // namespace
}  // namespace zenval
