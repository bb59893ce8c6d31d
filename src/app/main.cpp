/*
 * Passes the arguments after the program name to ZenvalMain, whose result becomes the exit code.
 */
#include <string>
#include <vector>

#include "shell/GameMain.h"

int main(int argc, char** argv) {
  return zenval::ZenvalMain(std::vector<std::string>(argv + 1, argv + argc));
}
