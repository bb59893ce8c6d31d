#pragma once

// Writes the engine's output as a RIFF WAVE file: 48 kHz, stereo, 16-bit PCM, streamed as it
// is rendered; the sizes in the header are filled in when the writer closes.

#include <cstdint>
#include <cstdio>
#include <string>

namespace zenval {

class TWavWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit TWavWriter(const std::string& path);
  ~TWavWriter();
  TWavWriter(const TWavWriter&) = delete;
  TWavWriter& operator=(const TWavWriter&) = delete;

  // Appends frames of interleaved stereo float, clamped to ±1. Frames beyond what a RIFF
  // file can hold are dropped; after a failed write nothing more is written.
  void Write(const float* lr, int frames);

 private:
  void WriteHeader();

  std::FILE* File_;
  uint32_t DataBytes_ = 0;
  bool Failed_ = false;
};

}  // namespace zenval
