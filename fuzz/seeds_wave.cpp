// Writes the seed corpus of fuzz_wave into the folder named on the command line: PCM waves of
// each kind the reader takes, one with a chunk before the format, Microsoft and IMA ADPCM.

#include "SeedMain.h"
#include "audio/WaveBytes.h"

namespace zenval {

void WriteSeeds(const std::string& folder) {
  WriteSeed(folder, "mono16.wav", ConstantWave(8192, 64, 22050));
  TWaveSpec stereo8;
  stereo8.Channels = 2;
  stereo8.Bits = 8;
  stereo8.BlockAlign = 2;
  stereo8.Rate = 11025;
  stereo8.Data = {0x00, 0xFF, 0x80, 0x80, 0x40, 0xC0};
  WriteSeed(folder, "stereo8.wav", WaveBytes(stereo8));
  TWaveSpec listed;
  listed.Before = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c'};
  listed.Data = Pcm16({100, -100, 2000});
  WriteSeed(folder, "list-chunk.wav", WaveBytes(listed));
  WriteSeed(folder, "ms-adpcm.wav", WaveBytes(ConstantMsAdpcm(-3000, 2)));
  WriteSeed(folder, "ima-adpcm.wav", WaveBytes(ConstantImaAdpcm(3000, 2)));
}

}  // namespace zenval
