// Arbitrary bytes as an MP3 stream: opening fails with EMp3Error or gives a stream whose reads
// stay within what was asked, through the end, a rewind and a second pass.

#include "FuzzSupport.h"
#include "platform/Mp3Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zenval;
  std::unique_ptr<IPcmStream> stream;
  try {
    stream = OpenMp3Stream(std::vector<uint8_t>(data, data + size));
  } catch (const EMp3Error&) {
    return 0;
  }
  FuzzCheck(stream->Rate() > 0);
  float lr[2 * 1152];
  for (int pass = 0; pass < 2; ++pass) {
    // Every read gives at least one frame, so a stream of size bytes ends within this many.
    for (size_t reads = 0; reads < size + 2; ++reads) {
      const int got = stream->Read(lr, 1152);
      FuzzCheck(got >= 0 && got <= 1152);
      if (got == 0) break;
    }
    stream->Rewind();
  }
  return 0;
}
