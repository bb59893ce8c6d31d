/*
 * Provides temporary folders and runs a program through the shell, collecting its exit code and
 * output. Both public run functions go through RunProgram, which builds one command line of quoted
 * words, sends the output to two files in the working folder and reads them back once the program
 * has ended. A second temporary folder serves as the home for that single run.
 */
#include "support/PlayerRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zenval {

namespace {

// A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zenval-test-XXXXXX").string();
  // mkdtemp creates the folder and overwrites the six X's in place, so pattern holds the real name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  Path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor.
  std::filesystem::remove_all(Path_, error);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
  std::ofstream(File(name), std::ios::binary) << text;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream file(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<uint8_t> TempFolder::ReadBytes(const std::string& name) const {
  const std::string text = Read(name);
  return std::vector<uint8_t>(text.begin(), text.end());
}

namespace {

PlayerResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::string& workingFolder, const PlayerEnvironment& environment) {
  // The shell opens these files after the cd, but they are read back from the caller's directory,
  // so workingFolder should be an absolute path. Each run overwrites them.
  const std::string out = workingFolder + "/.stdout";
  const std::string err = workingFolder + "/.stderr";
  // Must live until the program has finished; it is deleted on return.
  const TempFolder home;
  std::string command = "cd " + ShellQuote(workingFolder) +
                        " && env -u ZENVAL_RTP -u ZENVAL_SOUNDFONT -u XDG_DOCUMENTS_DIR HOME=" +
                        ShellQuote(home.Path()) +
                        " XDG_CONFIG_HOME=" + ShellQuote(home.File(".config"));
  // env applies assignments from left to right, so a HOME given here replaces the fresh one. They
  // have to come before the program, or they would become its arguments.
  for (const auto& [name, value] : environment) command += " " + ShellQuote(name + "=" + value);
  command += " " + ShellQuote(program);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
  const int status = std::system(command.c_str());
  PlayerResult result;
  // system returns a wait status, not an exit code: an exit with 3 gives 3, and a shell that did
  // not exit normally gives -1.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  result.Stdout = slurp(out);
  result.Stderr = slurp(err);
  return result;
}

}  // namespace

PlayerResult RunPlayer(const std::vector<std::string>& args, const std::string& workingFolder,
                       const PlayerEnvironment& environment) {
  return RunProgram(ZENVAL_PLAYER, args, workingFolder, environment);
}

PlayerResult RunDataTool(const std::vector<std::string>& args, const std::string& workingFolder) {
  return RunProgram(ZENVAL_DATA_TOOL, args, workingFolder, {});
}

}  // namespace zenval
