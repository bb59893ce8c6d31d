#include "common/ErrorPlace.h"

namespace zenval {
namespace {

// The places of the one error noted last. A later error starts afresh, so an error that was
// caught and handled leaves nothing behind for the next.
struct TNotes {
  std::exception_ptr Error;
  std::vector<TErrorPlace> Places;
};

thread_local TNotes tNotes;

}  // namespace

std::string ChunkName(int32_t id) {
  return "chunk " + std::to_string(id);
}

void NoteErrorPlace(EErrorPlace kind, std::string text) noexcept {
  try {
    std::exception_ptr error = std::current_exception();
    if (!error) return;
    if (error != tNotes.Error) {
      tNotes.Error = std::move(error);
      tNotes.Places.clear();
    }
    tNotes.Places.push_back({kind, std::move(text)});
  } catch (...) {
  }
}

std::vector<TErrorPlace> ErrorPlaces(const std::exception_ptr& error) {
  if (!error || error != tNotes.Error) return {};
  return tNotes.Places;
}

std::string ErrorChunkPath(const std::vector<TErrorPlace>& places) {
  std::string path;
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    if (place->Kind != EErrorPlace::Chunk) continue;
    if (!path.empty()) path += '/';
    path += place->Text;
  }
  return path;
}

std::string DescribeErrorPlaces(const std::vector<TErrorPlace>& places, const std::string& folder,
                                const TTextEncoding& encoding) {
  std::string line;
  std::string chunks;
  const auto endFile = [&] {
    if (chunks.empty()) return;
    line += line.empty() ? "at " : ", at ";
    line += chunks;
    chunks.clear();
  };
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    if (place->Kind == EErrorPlace::Chunk) {
      if (!chunks.empty()) chunks += '/';
      chunks += MessageText(place->Text, encoding);
      continue;
    }
    endFile();
    std::string_view path = place->Text;
    if (!folder.empty() && path.starts_with(folder)) path.remove_prefix(folder.size());
    if (!line.empty()) line += "; ";
    line += "in " + MessageText(path, encoding);
  }
  endFile();
  return line;
}

}  // namespace zenval
