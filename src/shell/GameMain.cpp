#include "shell/GameMain.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "audio/Cadenza.h"
#include "audio/EngineAudioPlayers.h"
#include "audio/RecordingMidiOut.h"
#include "common/ByteReader.h"
#include "common/ErrorPlace.h"
#include "common/FileIo.h"
#include "common/TextEncoding.h"
#include "data/GameCodePage.h"
#include "files/IniFile.h"
#include "files/Settings.h"
#include "platform/FluidMidiOut.h"
#include "platform/FreeTypeGlyphs.h"

namespace zenval {

namespace {

constexpr const char* kIniFileName = "ZENVAL_RT.ini";
constexpr const char* kIniSection = "ZENVAL_RT";
constexpr size_t kMaxScriptBytes = 16 << 20;
// Game ini files hold a few short lines.
constexpr size_t kMaxIniBytes = 1 << 20;

// Frames that pass after F12 is released before a reset goes on.
constexpr int kResetDelayFrames = 20;

// Delphi's StrToInt on the runtime's integer arguments: an optional sign and decimal digits
// that fit 32 bits.
bool ParseArgumentInt(const std::string& text, int& value) {
  // from_chars takes a minus but no plus, so a leading plus is skipped by hand. The whole text has
  // to be used up: "+12" gives 12, while "12a" stops before the end and "2147483648" is out of
  // range, so both fail.
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  return begin != end && error == std::errc() && ptr == end;
}

// A script that is no regular readable file (a folder, a FIFO) is a usage error.
std::string ReadScriptFile(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxScriptBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::runtime_error& error) {
    throw EUsageError(std::string("--script: ") + error.what());
  }
}

// A line on standard error about something the user may want to put right; the game goes on.
void PrintNotice(const std::string& text) {
  std::fprintf(stderr, "zenval: %s\n", EscapeControls(text).c_str());
}

// The game's ini, or an empty one when the game has none; throws naming a folder or an ini that
// exists but cannot be read, which would otherwise look like a game without its package.
TIniFile ReadGameIni(TResourceLookup& resources) {
  std::error_code error;
  std::filesystem::directory_iterator listing(resources.GameFolder(), error);
  if (error)
    throw std::runtime_error("the game folder \"" + resources.GameFolder() +
                             "\" cannot be read: " + error.message());
  const std::string path = resources.GameFilePath(kIniFileName);
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return {};
  const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxIniBytes);
  return TIniFile::FromString(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Whether the folder holds one of the files that make a game.
bool HoldsAGame(TResourceLookup& resources) {
  for (const char* name : {kIniFileName, kDataBaseFileName, kMapTreeFileName}) {
    std::error_code error;
    if (std::filesystem::exists(resources.GameFilePath(name), error)) return true;
  }
  return false;
}

std::string PackageHint() {
  const std::string settings = SettingsFilePath();
  return std::string(
             "zenval: name the runtime-package folder with --rtp DIR, the variable "
             "ZENVAL_RTP or the key RuntimePackagePath in section [zenval] of ") +
         (settings.empty() ? std::string("the settings file") : settings) +
         "; a game that holds every file it needs says FullPackageFlag=1 in section [" +
         kIniSection + "] of its " + kIniFileName;
}

}  // namespace

TFormLcfGameMain::TFormLcfGameMain(IPlatform& platform, TCommandLine commandLine,
                                   std::string gameFolder, std::vector<TScriptAction> script)
    : Platform_(platform), CommandLine_(std::move(commandLine)), Script_(std::move(script)) {
  Startup.GameFolder = std::move(gameFolder);
  // FormCreate cuts exactly one character off the end to get the folder's name, and SaveFolder
  // returns this text as it is, so the slash must be there.
  if (Startup.GameFolder.empty() || Startup.GameFolder.back() != '/') Startup.GameFolder += '/';
  Resources = std::make_unique<TResourceLookup>(Startup.GameFolder, CommandLine_.RuntimePackage);
}

// Closes the audio; the members then go in the reverse order of their declaration, each
// before what it refers to.
TFormLcfGameMain::~TFormLcfGameMain() {
  AudioFinalize();
}

void TFormLcfGameMain::FormCreate() {
  Draw = std::make_unique<TAuroraDraw>(Platform_);
  Draw->OnMain = [this] { AuroraDrawMain(); };
  Draw->OnCloseQuery = [this] { return FormCloseQuery(); };
  Draw->SetFrameRate(60);
  Draw->SetMaxLag(20);
  Draw->SetScreenZoom(true);
  Draw->SetUseMovie(true);
  UserSettings_ = LoadSettings();
  PlayerSettings_ = ReadPlayerSettings(UserSettings_, PrintNotice);
  // The faces come first, so that every later error is shown in them.
  MessageGlyphs = std::make_unique<TFreeTypeGlyphs>(FontFilesFromSettings(UserSettings_));
  Draw->SetMessageGlyphs(MessageGlyphs.get());

  const std::string first = CommandLine_.Argument(1);
  Startup.BattleTest = first == "BattleTest";
  Startup.TestPlay = Startup.BattleTest || first == "TestPlay";
  Startup.ShowLogo = !Startup.TestPlay;
  Startup.ShowTitle = CommandLine_.Argument(2) != "HideTitle";
  ChooseDisplay();
  // Saves go elsewhere when no file can be created in the game folder.
  Startup.ProgramReadOnly = !CanCreateFilesIn(Startup.GameFolder);

  Draw->Initialize();

  const std::string folder = Startup.GameFolder.substr(0, Startup.GameFolder.size() - 1);
  Startup.GameFolderName = folder.substr(folder.find_last_of('/') + 1);
  Draw->SetScreenshotTarget(ScreenshotFolder(), Startup.GameFolderName);

  GameIni_ = TIniFile::FromFile(Resources->GameFilePath(kIniFileName));
  ShowGameTitle();
}

void TFormLcfGameMain::ShowGameTitle() {
  Draw->SetApplicationTitle(
      Encoding.Encoding.ToUtf8(GameIni_.ReadString(kIniSection, "GameTitle", "Untitled")));
}

void TFormLcfGameMain::ChooseGameEncoding() {
  Encoding = zenval::ChooseGameEncoding(CommandLine_.Encoding, UserSettings_, GameIni_, *DataBase,
                                        *MapTree, PrintNotice);
  Resources->SetEncoding(Encoding.Encoding);
  Draw->SetMessageEncoding(Encoding.Encoding);
  ShowGameTitle();
}

void TFormLcfGameMain::ChooseDisplay() {
  bool window = CommandLine_.Argument(3) == "Window";
  if (PlayerSettings_.FullScreen) window = !*PlayerSettings_.FullScreen;
  if (CommandLine_.Window || CommandLine_.FullScreen) window = CommandLine_.Window;
  Draw->SetScreenMode(window ? TScreenMode::smWindow : TScreenMode::smFullScreen);
  // A scale of 1 starts unzoomed, F5 then doubling; any other is the zoom F5 returns to.
  if (const std::optional<int> scale =
          CommandLine_.Scale ? CommandLine_.Scale : PlayerSettings_.Scale) {
    if (*scale == 1)
      Draw->SetScreenZoom(false);
    else
      Draw->SetZoomFactor(*scale);
  }
  Draw->SetFastForwardSpeed(PlayerSettings_.FastForwardSpeed);
}

void TFormLcfGameMain::FormShow() {
  OpenAudio();
  const uint64_t seed = CommandLine_.Seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  Random = std::make_unique<TPcg32>(seed);
  Input = std::make_unique<TMultiInput>(Platform_);
  Input->LoadKeySettings(UserSettings_, PrintNotice);
  Draw->OnInput = [this](const PlatformEvent& event) {
    if (Input) Input->HandleEvent(event);
  };
  // A missing or broken map tree or database ends the program with its error.
  MapTree = std::make_unique<TLcfMapTree>();
  MapTree->LoadFromFile(Resources->GameFilePath(kMapTreeFileName));
  DataBase = std::make_unique<TLcfDataBase>();
  DataBase->LoadFromFile(Resources->GameFilePath(kDataBaseFileName));
  ChooseGameEncoding();
  Glyphs =
      std::make_unique<TFreeTypeGlyphs>(FontFilesFromSettings(UserSettings_), Encoding.Encoding);
  std::function<double()> saveClock = LocalSaveTime;
  if (const std::optional<double> fixed = CommandLine_.FixedTime)
    saveClock = [time = *fixed] { return time; };
  SaveData = std::make_unique<TLcfgSaveData>(*DataBase, *MapTree, *Resources, *Glyphs, SaveFolder(),
                                             std::move(saveClock));
  SaveData->Party.TextEncoding = Encoding.Encoding;
  TLcfgSystem& system = SaveData->System;
  system.ResyncTiming = [this] { Draw->ResyncTiming(); };
  SaveData->Characters.UseRandom(*Random);
  SaveData->ResetAll();
  Windows = std::make_unique<TWindowContext>(system.Graphic());
  Windows->Repeated = [this] { return Input->Repeated(); };
  Windows->PlayCursorSound = [this] { Game->PlaySystemSound(ESystemSound::Cursor); };
  Windows->Gold = [this] { return int64_t{SaveData->Party.Gold}; };
  Windows->CurrencyUnit = DataBase->Vocabulary.Text(95);
  MessageContext = MessageContextOf(system);
  MessagePool = std::make_unique<TLcfMessagePool>();
  SaveData->PartyHooks.MessageLine = [this](const std::string& line) { MessagePool->Add(line); };
  MessageWindow = std::make_unique<TLcfMessageWindow>(*Windows, *MessageContext);
  Game = std::make_unique<TGameContext>(TGameContext{
      .Display = *Draw,
      .Input = *Input,
      .Startup = Startup,
      .Resources = *Resources,
      .DataBase = *DataBase,
      .MapTree = *MapTree,
      .SaveData = *SaveData,
      .System = system,
      .Windows = *Windows,
      .MessagePool = *MessagePool,
      .MessageWindow = *MessageWindow,
      .PlaySystemSound =
          [&system](ESystemSound kind) { system.PlaySound(system.SystemSound(kind)); },
      .RequestClose =
          [this] {
            PlatformEvent quit;
            quit.Type = PlatformEventType::Quit;
            Platform_.InjectEvent(quit);
          },
      .Calls = {},
      .Scenes = nullptr,
  });
  Scenes = std::make_unique<TScenes>(*Game);
  if (!CommandLine_.TraceScript.empty()) {
    ScriptTrace = std::make_unique<std::ofstream>(CommandLine_.TraceScript);
    if (!*ScriptTrace)
      throw std::runtime_error("cannot write the script trace \"" + CommandLine_.TraceScript +
                               "\"");
  }
  FieldScripts = std::make_unique<TFieldScripts>(*Game, Scenes->Field, ScriptTrace.get());
  Scenes->Field.ForegroundStep = [this] { FieldScripts->FrameStep(); };
  SaveData->Characters.RunParallel = [this](TLcfgBaseScripter& scripter) {
    FieldScripts->ParallelStep(scripter);
  };
  TAuroraDraw& display = *Draw;

  if (!Script_.empty() || CommandLine_.MaxFrames) {
    Automation_ = std::make_unique<TAutomation>(std::move(Script_), CommandLine_.MaxFrames,
                                                Platform_, display, [this] { return DumpState(); });
    Draw->OnFrameWaited = [this](uint64_t frame) { Automation_->RunFrame(frame); };
    Automation_->RunFrame(0);
  }
}

// The sound comes from the engine on the platform's audio device (or, headless, its
// virtual clock); without a device the game is silent.
void TFormLcfGameMain::OpenAudio() {
  TAudioSetup setup;
  setup.SoundFont = ChooseSoundFont(CommandLine_.SoundFont,
                                    UserSettings_.ReadString(kSettingsSection, "SoundFont", ""));
  setup.MusicVolume = CommandLine_.MusicVolume.value_or(PlayerSettings_.MusicVolume);
  setup.SoundVolume = CommandLine_.SoundVolume.value_or(PlayerSettings_.SoundVolume);
  if (!CommandLine_.AudioOut.empty())
    setup.AudioOut = std::make_unique<TWavWriter>(CommandLine_.AudioOut);
  if (!CommandLine_.MidiLog.empty()) setup.MidiLog = OpenMidiLog(CommandLine_.MidiLog);
  setup.OnSilence = PrintNotice;
  AudioInitialize(std::make_unique<TEngineAudioPlayers>(Platform_, std::move(setup)));
  AudioOpenMidi();
  AudioOpenWave();
}

std::string TFormLcfGameMain::SaveFolder() const {
  // Relies on FormCreate having set both the read-only flag and the folder name, so it cannot be
  // called before it.
  if (!Startup.ProgramReadOnly) return Startup.GameFolder;
  return DocumentsFolder() + Startup.GameFolderName + "/";
}

bool TFormLcfGameMain::FormCloseQuery() {
  // Both pages of a flipping display end black.
  for (int i = 0; i < 2; ++i) {
    Draw->Board().Clear();
    Draw->Present();
  }
  AudioFinalize();
  return true;
}

std::unique_ptr<TMessageContext> TFormLcfGameMain::MessageContextOf(TLcfgSystem& system) {
  auto message = std::make_unique<TMessageContext>();
  message->Triggered = [this] { return Input->Triggered(); };
  message->Fast = [this] { return Startup.TestPlay && Input->Held(ibShift); };
  message->Variable = [&system](int32_t id) { return system.GetVariable(id); };
  message->SetVariable = [&system](int32_t id, int32_t value) { system.SetVariable(id, value); };
  message->ActorName = [this](int32_t id) {
    if (id != 0) return SaveData->Actors.Get(id).GetName();
    const TLcfgPlayerItem* first = SaveData->Party.Member(0);
    return first ? first->GetName() : std::string();
  };
  message->PlaySound = [this](ESystemSound kind) { Game->PlaySystemSound(kind); };
  message->Options = [&system] {
    return TMessageOptions{.Transparent = system.MessageTransparent,
                           .Position = system.MessagePosition,
                           .AvoidHero = system.MessageAvoidHero,
                           .FaceRight = system.FaceRight != 0};
  };
  message->HeroScreenY = [this] { return SaveData->Hero.ScreenY(); };
  message->Face = [&system]() -> TAuroraSheet* {
    return system.FaceVisible() ? &system.Face() : nullptr;
  };
  return message;
}

void TFormLcfGameMain::AuroraDrawMain() {
  Restart();
  TLcfgSystem& system = SaveData->System;
  for (;;) {
    if (Startup.BattleTest && system.Scene != kSceneBattle) {
      Draw->Close();
      return;
    }
    const uint8_t old = system.Scene;
    Windows->Scene = old;
    ++system.FrameCount;
    Input->Update();
    TLcfScene* scene = Scenes->ByNumber(old);
    if (scene) scene->Update();
    // A scene change goes straight on to the new scene, with no draw and no wait.
    if (system.Scene != old) continue;
    if (scene && Draw->ShouldDraw()) {
      scene->Draw();
      Draw->Present();
    }
    Draw->WaitFrame();
  }
}

void TFormLcfGameMain::Restart() {
  AudioStopMusic();
  AudioStopSounds();
  TAuroraBoard& board = Draw->Board();
  board.Clear();
  board.SetBrightness(0);
  Draw->Present();
  SaveData->ResetAll();
  MessagePool->Clear();
  MessageWindow->Close();
  // Every scene but the debug scene, which keeps its place across restarts.
  for (uint8_t number = 0; number < kSceneCount; ++number)
    if (number != kSceneDebug) Scenes->ByNumber(number)->Reset();
  while (Platform_.IsKeyHeld(vk::F12)) Draw->WaitFrame();
  for (int i = 0; i < kResetDelayFrames; ++i) Draw->WaitFrame();
  if (Startup.BattleTest)
    StartBattleTest();
  else
    SaveData->System.Scene = kSceneTitle;
}

void TFormLcfGameMain::StartBattleTest() {
  int values[4] = {};
  for (size_t i = 0; i < 4; ++i)
    if (!ParseArgumentInt(CommandLine_.Argument(4 + i), values[i]))
      throw std::runtime_error("無効な敵グループが指定されました。");
  throw std::runtime_error("Battle tests cannot be played yet: this build has no battle scene.");
}

std::string TFormLcfGameMain::DumpState() const {
  TJsonObject dump;
  Draw->DumpState(dump);
  Input->DumpState(dump);
  SaveData->DumpState(dump);
  MessageWindow->DumpState(dump);
  Encoding.DumpState(dump);
  return dump.Lines();
}

// The system's message stays the whole of the box; standard error also learns where.
int TFormLcfGameMain::ReportFatalError(std::exception_ptr error) {
  const std::string places =
      DescribeErrorPlaces(ErrorPlaces(error), Startup.GameFolder, Encoding.Encoding);
  const std::string where = places.empty() ? "" : "zenval: " + places;
  if (Draw) {
    Draw->DoApplicationException(error, where);
  } else {
    std::fprintf(stderr, "%s\n", FatalErrorMessage(error, Encoding.Encoding).c_str());
    if (!where.empty()) std::fprintf(stderr, "%s\n", where.c_str());
  }
  return 1;
}

int TFormLcfGameMain::Run() {
  try {
    FormCreate();
    FormShow();
  } catch (const EFrameLimit&) {
    // Reaching the frame limit has its own exit code, 3, and may happen during the start, as
    // FormShow already runs frame 0. It is caught ahead of the catch-all, which would report it as
    // an error with code 1.
    return 3;
  } catch (...) {
    return ReportFatalError(std::current_exception());
  }
  return RunMessageLoop();
}

int TFormLcfGameMain::RunMessageLoop() {
  while (!Draw->Terminated()) {
    try {
      Draw->DoApplicationIdle();
    } catch (const EAuroraDrawAbort&) {
      // An abort raised by the display counts as an ordinary end, with the same code as leaving
      // the loop.
      return 0;
    } catch (const EFrameLimit&) {
      return 3;
    } catch (...) {
      return ReportFatalError(std::current_exception());
    }
  }
  return 0;
}

int ZenvalMain(const std::vector<std::string>& args) {
  TCommandLine commandLine;
  std::vector<TScriptAction> script;
  std::error_code error;
  const std::string cwd = std::filesystem::current_path(error).string();
  try {
    commandLine = ParseCommandLine(args);
    if (!commandLine.ScriptPath.empty())
      script = ParseScript(ReadScriptFile(commandLine.ScriptPath), cwd);
  } catch (const EUsageError& e) {
    std::fprintf(stderr, "zenval: %s\n%s\n", EscapeControls(e.what()).c_str(), kUsageLine);
    return 2;
  }
  if (commandLine.Help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (commandLine.Version) {
    std::printf("zenval %s\n", ZENVAL_VERSION);
    return 0;
  }

  const std::filesystem::path folder = commandLine.GameDir.empty() ? cwd : commandLine.GameDir;
  const std::filesystem::path gameFolder = std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_directory(gameFolder)) {
    std::fprintf(stderr, "zenval: the game folder \"%s\" cannot be opened\n",
                 folder.string().c_str());
    return 1;
  }
  const std::string gameFolderText = gameFolder.string() + "/";

  TResourceLookup resources(gameFolderText, commandLine.RuntimePackage);
  resources.OnNotice = PrintNotice;
  TIniFile ini;
  try {
    ini = ReadGameIni(resources);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zenval: %s\n", EscapeControls(e.what()).c_str());
    return 1;
  }
  if (!HoldsAGame(resources)) {
    ShowMessageWithoutWindow("zenval",
                             "No game was found in the folder \"" + gameFolder.string() +
                                 "\": it holds none of \"" + kIniFileName + "\", \"" +
                                 kDataBaseFileName + "\" and \"" + kMapTreeFileName + "\"",
                             commandLine.Headless);
    return 1;
  }

  // A game that does not hold everything it needs plays only with a runtime package.
  const std::string package = resources.RuntimePackagePath();
  std::error_code packageError;
  if (!package.empty() && !std::filesystem::is_directory(package, packageError))
    PrintNotice("the runtime-package folder \"" + package + "\" does not exist");
  if (!ini.ReadBool(kIniSection, "FullPackageFlag") && package.empty()) {
    ShowMessageWithoutWindow("ZENVALKIT",
                             "ZENVALKITのランタイムパッケージがセットアップされていません。",
                             commandLine.Headless);
    std::fprintf(stderr, "%s\n", PackageHint().c_str());
    return 1;
  }
  // The form takes the package found here and looks for none of its own.
  commandLine.RuntimePackage = package;

  std::unique_ptr<IPlatform> platform;
  try {
    platform = commandLine.Headless ? CreateHeadlessPlatform() : CreateSdlPlatform("zenval");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    PrintNotice("no display can be used; --headless plays without a window");
    return 1;
  }
  TFormLcfGameMain form(*platform, std::move(commandLine), gameFolderText, std::move(script));
  return form.Run();
}

}  // namespace zenval
