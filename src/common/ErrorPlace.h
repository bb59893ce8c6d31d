#pragma once

// Where an error happened. Loaders (and, later, the interpreter) run their work inside a place:
// a file, a chunk of a record, an item of a list. When an error leaves the work, the place is
// described (only then) and noted against that very error, innermost first, and the error
// passes on unchanged, so that handlers catch it as before. The fatal-error report prints the
// places below the system's message.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "common/TextEncoding.h"

namespace zenval {

enum class EErrorPlace : uint8_t { File, Chunk };

struct TErrorPlace {
  EErrorPlace Kind;
  std::string Text;  // a file's path; a chunk's name or an item's number
  friend bool operator==(const TErrorPlace&, const TErrorPlace&) = default;
};

// "chunk N", for a chunk that no table names.
std::string ChunkName(int32_t id);

// Notes the place against the error being handled; nothing when it cannot.
void NoteErrorPlace(EErrorPlace kind, std::string text) noexcept;

// The places noted for error, innermost first; empty for any other error.
std::vector<TErrorPlace> ErrorPlaces(const std::exception_ptr& error);

// The places as one line: "in FILE, at CHUNK/PATH" for each file, outermost first ("at
// CHUNK/PATH" alone without a file). A file inside folder (ending in "/") is named relative to
// it; a name that is not UTF-8 is taken as the game's code page. Empty without places.
std::string DescribeErrorPlaces(const std::vector<TErrorPlace>& places, const std::string& folder,
                                const TTextEncoding& encoding);
// The chunk path alone, outermost first: "Actors/3/Name" (the names are the tables' own, in
// ASCII); empty without chunks.
std::string ErrorChunkPath(const std::vector<TErrorPlace>& places);

template <class Describe, class Work>
decltype(auto) InErrorPlace(EErrorPlace kind, const Describe& describe, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception&) {
    try {
      NoteErrorPlace(kind, describe());
    } catch (...) {
      // The error matters, not its place.
    }
    throw;
  }
}

template <class Work>
decltype(auto) InErrorFile(const std::string& path, Work&& work) {
  return InErrorPlace(
      EErrorPlace::File, [&path] { return path; }, std::forward<Work>(work));
}

template <class Describe, class Work>
decltype(auto) InErrorChunk(const Describe& describe, Work&& work) {
  return InErrorPlace(EErrorPlace::Chunk, describe, std::forward<Work>(work));
}

}  // namespace zenval
