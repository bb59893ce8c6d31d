#include "shell/Automation.h"

#include <algorithm>
#include <charconv>

#include "common/FileIo.h"
#include "graphics/AuroraPng.h"
#include "graphics/BoardImage.h"
#include "shell/CommandLine.h"

namespace zenval {

namespace {

constexpr uint64_t kMaxFrame = uint64_t{1} << 48;  // far beyond any run, safe to add to
constexpr size_t kMaxScriptLines = 1'000'000;

// Carriage returns count as blanks, so a script with CRLF line ends parses the same way.
std::string_view Trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// The whole text must be digits. from_chars accepts no sign or leading blank for an unsigned value
// and stops at the first other character, so "12a" fails the test on ptr.
std::optional<uint64_t> ParseNumber(std::string_view text) {
  uint64_t value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size() || value > kMaxFrame)
    return std::nullopt;
  return value;
}

std::string AbsolutePath(std::string_view path, const std::string& baseFolder) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string base = baseFolder;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(path);
}

class ScriptParser {
 public:
  explicit ScriptParser(const std::string& baseFolder) : BaseFolder_(baseFolder) {}

  void ParseLine(std::string_view line, size_t number) {
    Number_ = number;
    // The comment is cut off before anything is split, so a # ends the line even inside a file
    // name.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) return;
    const size_t space = line.find_first_of(" \t");
    // Without a blank, space is npos and substr takes the whole line. A bare "120" passes this
    // test and then fails below as an unknown action with an empty verb.
    const std::optional<uint64_t> frame = ParseNumber(line.substr(0, space));
    if (!frame) Fail("the line must begin with a frame number");
    std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
    const size_t verbEnd = rest.find_first_of(" \t");
    const std::string_view verb = rest.substr(0, verbEnd);
    const std::string_view argument =
        verbEnd == std::string_view::npos ? "" : Trim(rest.substr(verbEnd));
    TScriptAction action;
    action.Frame = *frame;
    if (verb == "down" || verb == "up") {
      action.What = verb == "down" ? TScriptAction::Kind::Down : TScriptAction::Kind::Up;
      SetInput(action, argument);
      Actions.push_back(action);
    } else if (verb == "tap") {
      ParseTap(action, argument);
    } else if (verb == "shot" || verb == "dump") {
      if (argument.empty()) Fail(std::string(verb) + " needs a file name");
      action.What = verb == "shot" ? TScriptAction::Kind::Shot : TScriptAction::Kind::Dump;
      action.Path = AbsolutePath(argument, BaseFolder_);
      Actions.push_back(action);
    } else if (verb == "quit") {
      if (!argument.empty()) Fail("quit takes nothing more");
      // A new TScriptAction already has the kind Quit, so only its frame had to be set.
      Actions.push_back(action);
    } else {
      Fail("unknown action \"" + std::string(verb) + "\"");
    }
  }

  std::vector<TScriptAction> Actions;

 private:
  // "tap KEY [F]": a trailing number is the hold time only when what precedes it is a key
  // or a controller button, so that names such as "Keypad 8" stay whole.
  void ParseTap(TScriptAction action, std::string_view argument) {
    uint64_t hold = 2;
    const size_t lastSpace = argument.find_last_of(" \t");
    if (lastSpace != std::string_view::npos) {
      const std::string_view head = Trim(argument.substr(0, lastSpace));
      const std::optional<uint64_t> number = ParseNumber(argument.substr(lastSpace + 1));
      if (number && (KeyFromName(head) || PadButtonFromName(head) || MouseButtonFromName(head))) {
        hold = *number;
        argument = head;
      }
    }
    if (hold < 1) Fail("a tap lasts at least one frame");
    SetInput(action, argument);
    action.What = TScriptAction::Kind::Down;
    Actions.push_back(action);
    action.What = TScriptAction::Kind::Up;
    action.Frame += hold;
    Actions.push_back(action);
  }

  void SetInput(TScriptAction& action, std::string_view name) {
    if (name.empty()) Fail("a key name is missing");
    if (const std::optional<PadButton> pad = PadButtonFromName(name)) {
      action.Pad = pad;
      return;
    }
    if (const std::optional<MouseButton> mouse = MouseButtonFromName(name)) {
      action.Mouse = mouse;
      return;
    }
    const std::optional<KeyCode> key = KeyFromName(name);
    if (!key) Fail("unknown key \"" + std::string(name) + "\"");
    action.Key = *key;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw EUsageError("script line " + std::to_string(Number_) + ": " + message);
  }

  // Only a reference is kept, so the string given to the constructor must outlive the parser.
  const std::string& BaseFolder_;
  size_t Number_ = 0;
};

}  // namespace

std::vector<TScriptAction> ParseScript(std::string_view text, const std::string& baseFolder) {
  // Editors on other systems begin UTF-8 files with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  ScriptParser parser(baseFolder);
  size_t number = 0;
  while (!text.empty()) {
    if (++number > kMaxScriptLines)
      throw EUsageError("the script has more than " + std::to_string(kMaxScriptLines) + " lines");
    const size_t end = text.find('\n');
    parser.ParseLine(text.substr(0, end), number);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  std::stable_sort(
      parser.Actions.begin(), parser.Actions.end(),
      [](const TScriptAction& a, const TScriptAction& b) { return a.Frame < b.Frame; });
  return std::move(parser.Actions);
}

TAutomation::TAutomation(std::vector<TScriptAction> actions, std::optional<uint64_t> maxFrames,
                         IPlatform& platform, TAuroraDraw& display,
                         std::function<std::string()> dumpState)
    : Actions_(std::move(actions)),
      MaxFrames_(maxFrames),
      Platform_(platform),
      Display_(display),
      DumpState_(std::move(dumpState)) {}

// Actions from skipped frames are caught up: if the calls go from 2 to 5, those on 3, 4 and 5 all
// run now. Next_ advances before Run is entered, so an action that throws is not repeated. The
// limit is tested last, which lets the actions on the limit frame itself still happen.
void TAutomation::RunFrame(uint64_t frame) {
  while (Next_ < Actions_.size() && Actions_[Next_].Frame <= frame) Run(Actions_[Next_++]);
  if (MaxFrames_ && frame >= *MaxFrames_) throw EFrameLimit();
}

void TAutomation::Run(const TScriptAction& action) {
  switch (action.What) {
    case TScriptAction::Kind::Down:
    case TScriptAction::Kind::Up: {
      const bool down = action.What == TScriptAction::Kind::Down;
      PlatformEvent event;
      if (action.Pad) {
        event.Type = down ? PlatformEventType::PadDown : PlatformEventType::PadUp;
        event.Button = *action.Pad;
      } else if (action.Mouse) {
        event.Type = down ? PlatformEventType::MouseDown : PlatformEventType::MouseUp;
        event.Mouse = *action.Mouse;
      } else {
        event.Type = down ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        event.Key = action.Key;
      }
      Platform_.InjectEvent(event);
      break;
    }
    case TScriptAction::Kind::Shot:
      WriteFileAtomically(action.Path, WritePng(BoardToImage(Display_.LastPresented().data(),
                                                             kBoardWidth, kBoardHeight)));
      break;
    case TScriptAction::Kind::Dump: {
      const std::string json = DumpState_();
      WriteFileAtomically(action.Path, std::vector<uint8_t>(json.begin(), json.end()));
      break;
    }
    case TScriptAction::Kind::Quit: {
      PlatformEvent event;
      event.Type = PlatformEventType::Quit;
      Platform_.InjectEvent(event);
      break;
    }
  }
}

}  // namespace zenval
