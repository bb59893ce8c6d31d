#pragma once

// Which code page a game's texts are in, judged from the texts alone, for games that do not say.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextEncoding.h"

namespace zenval {

// Texts beyond this many bytes in all are not looked at, so that a huge database costs no more
// than a large one.
inline constexpr size_t kMaxDetectedBytes = size_t{256} << 10;

// Shift-JIS unless more than one in a hundred of the texts that are not plain ASCII fail to
// convert there or read implausibly; else the code page in which those texts read most
// plausibly, each text that fails to convert costing a fixed amount, ties going to the earlier
// page of TTextEncoding::All(). The texts that read as Japanese are left out of that choice:
// translated games keep Japanese names that nobody sees. Texts of ASCII alone tell nothing, so a
// game whose only texts are such names is Shift-JIS.
//
// A reading is plausible when its characters are what text of the page's script looks like:
// kana and ideographs side by side, Hangul words spaced apart, Cyrillic or Greek words of their
// own script alone, accented Latin letters among plain ones; and implausible when it holds
// private-use characters, control characters, symbols inside words, words that mix scripts or
// capitals after small letters.
TTextEncoding DetectEncoding(std::span<const std::string> texts);

// Gathers the texts that DetectEncoding looks at and no more: those that are not plain ASCII, up
// to kMaxDetectedBytes.
class TEncodingSample {
 public:
  void Add(std::string_view text);
  std::vector<std::string> Take() { return std::move(Texts_); }

 private:
  std::vector<std::string> Texts_;
  size_t Bytes_ = 0;
};

}  // namespace zenval
