// Small media files that tests make on the spot: a WAV tone or silence, a
// minimal ISO media file with a chosen brand and duration, a picture with
// distinct pixels, and a vCard file.
#pragma once

#include "platform/device/Bitmap.h"

#include <filesystem>
#include <string>

namespace qzv::test {

class MediaFixtures {
 public:
  // A 16-bit PCM WAV file; a frequency of 0 writes silence.
  static void writeWav(const std::filesystem::path& file, double hertz, double seconds, int sampleRate, int channels,
                       double amplitude = 0.5);
  // An ISO media file: "ftyp" with `brand` (also its one compatible brand),
  // then "moov" with a version-0 "mvhd" of `timescale` and `duration`, then a
  // little "mdat".
  static void writeMovie(const std::filesystem::path& file, const std::string& brand, unsigned timescale,
                         unsigned duration);
  // An RGBA picture whose every pixel differs from its neighbours.
  static Bitmap pattern(int width, int height);
  static void writeText(const std::filesystem::path& file, const std::string& text);
};

}  // namespace qzv::test
