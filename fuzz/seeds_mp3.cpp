// Writes the seed corpus of fuzz_mp3 into the folder named on the command line: silent MPEG
// frames, alone and behind an ID3 tag.

#include "SeedMain.h"
#include "audio/Mp3Bytes.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "one-frame.mp3", SilentMp3(1));
  std::vector<uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 4, 'T', 'E', 'S', 'T'};
  const std::vector<uint8_t> frames = SilentMp3(3);
  tagged.insert(tagged.end(), frames.begin(), frames.end());
  WriteSeed(folder, "id3-tagged.mp3", tagged);
}

}  // namespace zenval
