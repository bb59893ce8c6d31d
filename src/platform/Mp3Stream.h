#pragma once

// A decoded MP3 stream: stereo float frames pulled in order, rewound to loop.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zenval {

class EMp3Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IPcmStream {
 public:
  virtual ~IPcmStream() = default;
  virtual int Rate() const = 0;
  // Up to frames frames of interleaved stereo into lr; 0 at the end of the stream.
  virtual int Read(float* lr, int frames) = 0;
  virtual void Rewind() = 0;
};

// libmpg123 over the file's bytes in memory; throws EMp3Error when it finds no MP3 stream.
std::unique_ptr<IPcmStream> OpenMp3Stream(std::vector<uint8_t> bytes);

}  // namespace zenval
