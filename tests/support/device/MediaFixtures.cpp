/*
 * Builds each file's content in memory before writing it: samples go through libsndfile, movies
 * are put together from nested boxes and handed to writeText(). writeText() creates the parent
 * folder, while writeWav() opens its path directly and needs the folder to be there.
 */
#include "tests/support/device/MediaFixtures.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace qzv::test {
namespace {

// Appends the low bytes of value, highest first: 0x200 in 4 bytes becomes 00 00 02 00.
void putBig(std::string& out, unsigned value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The length counts its own 8 header bytes, so the 64-byte mdat payload is declared as 72. This
// holds only for a type of four characters.
std::string box(const std::string& type, const std::string& payload) {
  std::string out;
  putBig(out, static_cast<unsigned>(payload.size() + 8), 4);
  return out + type + payload;
}

}  // namespace

void MediaFixtures::writeWav(const std::filesystem::path& file, double hertz, double seconds, int sampleRate,
                             int channels, double amplitude) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sound) throw std::runtime_error("cannot write " + file.string());
  auto frames = static_cast<std::size_t>(seconds * sampleRate);
  // Zero-filled, so a hertz of 0 skips the loop below and leaves silence.
  std::vector<short> samples(frames * channels, 0);
  for (std::size_t frame = 0; frame < frames && hertz > 0; ++frame) {
    // amplitude must stay within 0 to 1 for the result to fit a short; 0.5 peaks near 16384.
    auto value = static_cast<short>(
        std::lround(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(frame) / sampleRate) * amplitude * 32767));
    for (int c = 0; c < channels; ++c) samples[frame * channels + c] = value;
  }
  sf_writef_short(sound, samples.data(), static_cast<sf_count_t>(frames));
  sf_close(sound);
}

void MediaFixtures::writeMovie(const std::filesystem::path& file, const std::string& brand, unsigned timescale,
                               unsigned duration) {
  std::string ftyp = brand;
  putBig(ftyp, 0x200, 4);
  ftyp += brand;
  std::string mvhd;
  putBig(mvhd, 0, 4);  // version 0, flags
  putBig(mvhd, 0, 4);  // created
  putBig(mvhd, 0, 4);  // modified
  putBig(mvhd, timescale, 4);
  putBig(mvhd, duration, 4);
  // The remaining version-0 fields stay zero: 20 bytes above and these 80 make a 100-byte payload.
  mvhd += std::string(80, '\0');
  std::string content = box("ftyp", ftyp) + box("moov", box("mvhd", mvhd)) + box("mdat", std::string(64, '\x5a'));
  writeText(file, content);
}

Bitmap MediaFixtures::pattern(int width, int height) {
  Bitmap bitmap(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.pixel(x, y);
      // The casts keep the low byte, so values wrap: x = 40, y = 0 gives 280, stored as 24.
      p[0] = static_cast<std::uint8_t>(x * 7 + y);
      p[1] = static_cast<std::uint8_t>(y * 5 + x * 3);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 11);
      p[3] = 255;
    }
  return bitmap;
}

void MediaFixtures::writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace qzv::test
