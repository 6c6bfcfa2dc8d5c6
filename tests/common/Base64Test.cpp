/*
 * Pins the Base64 encoders and two readers against literal texts and against each other. The
 * output of both encoders, with and without line feeds, goes back through
 * dataWithBase64EncodedString, the lenient reader, which then also meets malformed text.
 * Base64::decodeString, the strict reader, has its own table, because it refuses much that the
 * lenient one skips. bytesOf lets the tables write binary data as plain strings.
 */
#include "common/Base64.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64Test, EncodesGroupsWithPadding) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64Encoding(bytesOf(plain)), encoded) << plain;
    EXPECT_EQ(dataWithBase64EncodedString(encoded), bytesOf(plain)) << encoded;
  }
  // These bytes split into the six-bit values 62, 63, 62, 63, so both symbols besides letters and
  // digits appear.
  EXPECT_EQ(base64Encoding(Bytes{0xfb, 0xff, 0xbf}), "+/+/");
}

TEST(Base64Test, LineFeedFollowsEachGroupThatFillsALine) {
  const Bytes eighteen = bytesOf("abcdefghijklmnopqr");
  struct Case {
    Bytes bytes;
    std::uint32_t lineLength;
    const char* encoded;
  };
  // A group of four characters is never split: the line feed comes after the group that brings the
  // line to lineLength or beyond. With 10, two groups make 8 and the third makes 12, so the line
  // ends there. Fifteen bytes leave a second line of 8 characters, too short for a line feed, and
  // 0 turns line feeds off.
  const Case cases[] = {
      {bytesOf("foo"), 4, "Zm9v\n"},
      {bytesOf("foob"), 4, "Zm9v\nYg==\n"},
      {bytesOf("foob"), 5, "Zm9vYg==\n"},
      {bytesOf("foobar"), 1, "Zm9v\nYmFy\n"},
      {eighteen, 10, "YWJjZGVmZ2hp\namtsbW5vcHFy\n"},
      {bytesOf("abcdefghijklmno"), 10, "YWJjZGVmZ2hp\namtsbW5v"},
      {eighteen, 0, "YWJjZGVmZ2hpamtsbW5vcHFy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base64EncodingWithLineLength(c.bytes, c.lineLength), c.encoded) << c.lineLength;
    EXPECT_EQ(dataWithBase64EncodedString(c.encoded), c.bytes) << c.encoded;
  }
}

TEST(Base64Test, DecodingSkipsCharactersOutsideTheAlphabet) {
  EXPECT_EQ(dataWithBase64EncodedString(" Zm9v\r\nYm\tFy!\n"), bytesOf("foobar"));
  EXPECT_EQ(dataWithBase64EncodedString("-_.~"), Bytes{});
}

TEST(Base64Test, DecodingStopsAtTheFirstPadding) {
  EXPECT_EQ(dataWithBase64EncodedString("Zm8=Zm9v"), bytesOf("fo"));
  EXPECT_EQ(dataWithBase64EncodedString("Zg==Zm9v"), bytesOf("f"));
  EXPECT_EQ(dataWithBase64EncodedString("Zm9v=Zm9v"), bytesOf("foo"));
  // The lone Y holds six bits, less than a byte, so it adds nothing before the padding ends the
  // reading.
  EXPECT_EQ(dataWithBase64EncodedString("Zm9vY=Zm9v"), bytesOf("foo"));
}

// Two left-over characters carry 12 bits and give one byte, three carry 18 and give two, one
// carries 6 and gives none.
TEST(Base64Test, UnpaddedTailKeepsTheBytesItHolds) {
  EXPECT_EQ(dataWithBase64EncodedString("Zm9vYg"), bytesOf("foob"));
  EXPECT_EQ(dataWithBase64EncodedString("Zm9vYmE"), bytesOf("fooba"));
  EXPECT_EQ(dataWithBase64EncodedString("Zm9vY"), bytesOf("foo"));
  EXPECT_EQ(dataWithBase64EncodedString("Zm\n8"), bytesOf("fo"));
}

// One such character also discards the valid groups before it, unlike the ASCII characters that
// are merely skipped.
TEST(Base64Test, AnyNonAsciiCharacterGivesNoBytes) {
  EXPECT_EQ(dataWithBase64EncodedString("Zm9v中Ym Fy"), Bytes{});
  EXPECT_EQ(dataWithBase64EncodedString("中"), Bytes{});
  EXPECT_EQ(dataWithBase64EncodedString("Zm9v\xff"), Bytes{});
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  // Divided by three, these lengths leave 1, 0 and 2 bytes, so the round trip meets two, no and
  // one padding signs.
  for (std::size_t length : {256u, 255u, 254u}) {
    Bytes bytes(all.begin(), all.begin() + length);
    std::string oneLine = base64Encoding(bytes);
    EXPECT_EQ(oneLine.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(dataWithBase64EncodedString(oneLine), bytes) << length;
    EXPECT_EQ(dataWithBase64EncodedString(base64EncodingWithLineLength(bytes, 76)), bytes) << length;
  }
}

TEST(Base64Test, TheStrictReaderSkipsLineBreaksAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    const char* bytes;
  };
  // Refused text gives the same empty bytes as empty text, so an empty second column stands for
  // both.
  const Case cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},   // carriage return and line feed
      {"Zm9v\nYmFy\n", "foobar"},   // line feeds
      {"Zm9vYg==", "foob"},
      {"Zm9vYmF", "foo"},           // the incomplete last group is dropped
      {"Zm9vYg=", "foo"},
      {"", ""},
      {"Zm9v YmFy", ""},            // a space
      {"Zm9v\rYmFy", ""},           // a carriage return alone
      {"Zg==Zm9v", ""},             // a letter after "="
      {"Zg===", ""},                // a third "="
      {"Zm9v\xc3\xa9", ""},          // outside ASCII
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::decodeString(c.text), bytesOf(c.bytes)) << c.text;
  }
}

}  // namespace
}  // namespace qzv
