#include "tools/RenderMap.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "common/FileIo.h"
#include "data/DataBaseObj.h"
#include "data/GameCodePage.h"
#include "data/LD_Map.h"
#include "files/ResourceLookup.h"
#include "files/Settings.h"
#include "graphics/AuroraPng.h"
#include "graphics/AuroraSheet.h"
#include "graphics/BoardImage.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "windows/GR_System.h"

namespace zenval {

namespace {

constexpr int kTile = 16;
constexpr int kMaxTiles = TAuroraBoard::kMaxSide / kTile;

std::string MapPath(TResourceLookup& lookup, const std::string& map, int32_t& id) {
  id = 0;
  const char* end = map.data() + map.size();
  const auto [ptr, error] = std::from_chars(map.data(), end, id);
  if (!map.empty() && error == std::errc() && ptr == end && id > 0)
    return lookup.GameFilePath(MapFileName(id));
  id = 0;
  if (std::filesystem::exists(map)) return map;
  return lookup.GameFilePath(map);
}

TResourcePicture FolderPictures(TResourceLookup& lookup, TResourceFolder folder) {
  return [pictures = ResourcePictureLoader(lookup), folder](std::string_view name) {
    return pictures(folder, name);
  };
}

// The field's order: tiles not marked above, the events below and with the characters (these
// row by row), the tiles marked above, the events above.
class TMapPainter {
 public:
  TMapPainter(TResourceLookup& lookup, const TLcfMap& map, const TLcfChipSetItem& record,
              int64_t tick, TTextEncoding encoding)
      : Map_(map),
        Record_(record),
        Tick_(tick),
        Chips_(FolderPictures(lookup, TResourceFolder::ChipSet)),
        CharSets_(FolderPictures(lookup, TResourceFolder::CharSet), encoding) {
    Chips_.SetChipSet(&record);
    Chips_.SetTransparent(true);
    CharSets_.Transparent = true;
    Board_.SetSize(map.Width * kTile, map.Height * kTile);
  }

  void Tiles(bool above) {
    for (int32_t y = 0; y < Map_.Height; ++y)
      for (int32_t x = 0; x < Map_.Width; ++x) {
        const int32_t lower = Map_.LowerLayer.TileAt(x, y);
        const int32_t upper = Map_.UpperLayer.TileAt(x, y);
        if (IsAbove(Record_.LowerPassageOf(lower)) == above)
          Chips_.DrawTile(Board_, x * kTile, y * kTile, lower, Tick_, kTile);
        if (IsAbove(Record_.UpperPassageOf(upper)) == above)
          Chips_.DrawTile(Board_, x * kTile, y * kTile, upper, Tick_, kTile);
      }
  }

  // Events on layer, those with the characters from the top row down.
  void Events(uint8_t layer) {
    std::vector<const TLcfEventItem*> events;
    for (size_t i = 0; i < Map_.Events.Count(); ++i) {
      const TLcfEventItem* event = Map_.Events.ItemAt(i);
      if (event->Pages.Count() > 0 && event->Pages.ItemAt(0)->Layer == layer)
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TLcfEventItem* a, const TLcfEventItem* b) { return a->Y < b->Y; });
    for (const TLcfEventItem* event : events) Event(*event);
  }

  const TAuroraBoard& Board() const { return Board_; }

 private:
  static bool IsAbove(int32_t passage) { return (passage & kPassageAbove) != 0; }

  void Event(const TLcfEventItem& event) {
    const TLcfEventPageItem& page = *event.Pages.ItemAt(0);
    const int64_t left = int64_t{event.X} * kTile, top = int64_t{event.Y} * kTile;
    if (left < 0 || top < 0 || left >= Board_.Width() || top >= Board_.Height()) return;
    const int x = static_cast<int>(left), y = static_cast<int>(top);
    const int level = page.Translucent ? 3 : 0;
    if (page.CharSetName.empty()) {
      Chips_.SetOpacityLevel(level);
      Chips_.DrawTile(Board_, x, y, EventTile(page.CharSetIndex), Tick_, kTile);
      Chips_.SetOpacityLevel(0);
      return;
    }
    CharSets_.TransparencyLevel = level;
    CharSets_.DrawCharacter(Board_, x + kTile / 2, y + kTile, CharSets_.Acquire(page.CharSetName),
                            page.CharSetIndex, page.Direction, page.Pattern, 0);
  }

  // An event's tile graphic is an upper chip.
  static int32_t EventTile(int32_t index) {
    return 10000 + std::clamp(index, 0, kUpperTileCount - 1);
  }

  const TLcfMap& Map_;
  const TLcfChipSetItem& Record_;
  int64_t Tick_;
  TLcfChipSetGraphic Chips_;
  TLcfCharSetGraphic CharSets_;
  TAuroraBoard Board_;
};

}  // namespace

void RenderMap(const TRenderMapOptions& options) {
  TResourceLookup lookup(std::filesystem::absolute(options.GameFolder).string(), "");
  TLcfDataBase dataBase;
  dataBase.LoadFromFile(lookup.GameFilePath(kDataBaseFileName));
  // Names are found in the game's code page, chosen as the player chooses it; a map tree that
  // does not load only leaves its names out of the guess.
  TLcfMapTree tree;
  try {
    tree.LoadFromFile(lookup.GameFilePath(kMapTreeFileName));
  } catch (const std::exception&) {
    tree.Clear();
  }
  const TTextEncoding encoding =
      ChooseGameEncoding(std::nullopt, LoadSettings(),
                         TIniFile::FromFile(lookup.GameFilePath("ZENVAL_RT.ini")), dataBase, tree,
                         [](const std::string& notice) {
                           std::fprintf(stderr, "zenval-data: %s\n", notice.c_str());
                         })
          .Encoding;
  lookup.SetEncoding(encoding);
  int32_t id = 0;
  const std::string path = MapPath(lookup, options.Map, id);
  TLcfMap map;
  map.LoadMap(path, id, dataBase.ChipSets);
  if (map.Width > kMaxTiles || map.Height > kMaxTiles) {
    throw std::runtime_error("map " + options.Map + " is " + std::to_string(map.Width) + " × " +
                             std::to_string(map.Height) + " tiles; at most " +
                             std::to_string(kMaxTiles) + " × " + std::to_string(kMaxTiles) +
                             " can be drawn");
  }
  TMapPainter painter(lookup, map, dataBase.ChipSets.Get(map.ChipSet), options.Frame, encoding);
  painter.Tiles(false);
  if (options.Events) {
    painter.Events(0);
    painter.Events(1);
  }
  painter.Tiles(true);
  if (options.Events) painter.Events(2);
  const TAuroraBoard& board = painter.Board();
  WriteFileAtomically(options.Output,
                      WritePng(BoardToImage(board.Pixels(), board.Width(), board.Height())));
}

}  // namespace zenval
