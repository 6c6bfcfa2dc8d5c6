/*
 * Checks buffers aligned to hugePageSize by asking the kernel, through /proc/self/smaps, what this
 * process really has mapped. regionOf turns that listing into a Region, and mapped reduces it to
 * whether an address lies in a mapping. The tests obtain a buffer, write to or measure it, give it
 * back with unmapHugePageBuffer and then look its addresses up again. Addresses are kept as
 * integers because the memory must not be read once it is unmapped.
 */
#include "platform/core/HugePageBuffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qzv {
namespace {

struct Region {
  std::uintptr_t start = 0, end = 0;
  std::size_t resident = 0;  // bytes in memory
  std::string flags;  // the kernel's VmFlags, empty when not mapped
};

// The mapping of this process that holds `address`, from /proc/self/smaps.
Region regionOf(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  Region region;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream words(line);
    // A mapping's header starts like "7f00-7f10 rw-p", with the dash before the first space. Field
    // lines such as "Rss: 4 kB" have no such dash, so find gives npos and the comparison fails.
    if (line.find('-') < line.find(' ') && (words >> std::hex >> start >> dash >> end) && dash == '-') {
      // The end address is the first byte past the mapping, so it belongs to the next one.
      inside = start <= at && at < end;
      if (inside) region = Region{start, end, 0, {}};
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      // The kernel counts in kB: "Rss:   12 kB" is read as 12 and stored as 12288 bytes.
      region.resident = std::stoul(line.substr(4)) * 1024;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      // The text keeps its leading space and gains a trailing one, so a search for " hg " finds a
      // whole flag even at the end of the line.
      region.flags = line.substr(8) + " ";
      return region;
    }
  }
  return Region{};
}

bool mapped(std::uintptr_t address) { return !regionOf(reinterpret_cast<const void*>(address)).flags.empty(); }

TEST(HugePageBufferTest, GivesZeroedWritableMemoryOnAHugePageBoundaryAndUnmapsAllOfIt) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // The sizes lie below, on and past page and huge page boundaries, so wrong rounding in mapping
  // or unmapping shows in one of them.
  for (std::size_t size : {std::size_t{1}, page, hugePageSize - 1, hugePageSize, 3 * hugePageSize + 123}) {
    SCOPED_TRACE("size " + std::to_string(size));
    auto* buffer = static_cast<unsigned char*>(mapHugePageBuffer(size));
    ASSERT_NE(buffer, nullptr);
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    EXPECT_EQ(start % hugePageSize, 0u);
    EXPECT_TRUE(std::all_of(buffer, buffer + size, [](unsigned char byte) { return byte == 0; }));
    std::fill(buffer, buffer + size, 0xa5);
    EXPECT_EQ(buffer[size - 1], 0xa5);
    unmapHugePageBuffer(buffer);
    // Space left over from aligning the start would still be mapped just in front of the buffer.
    EXPECT_FALSE(mapped(start - 1)) << "the page before the buffer stayed";
    EXPECT_FALSE(mapped(start)) << "the buffer stayed";
    EXPECT_FALSE(mapped(start + size - 1)) << "the buffer's end stayed";
  }
}

TEST(HugePageBufferTest, ABufferFaultedInAheadKeepsWhatIsWrittenMeanwhileAndIsFaultedInWhole) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t size : {std::size_t{1}, page + 1, 3 * hugePageSize + 123}) {
    SCOPED_TRACE("size " + std::to_string(size));
    auto* buffer = static_cast<unsigned char*>(mapHugePageBufferAhead(size));
    ASSERT_NE(buffer, nullptr);
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    EXPECT_EQ(start % hugePageSize, 0u);
    // Written while its pages are being faulted in: every byte stays as written.
    for (std::size_t at = 0; at < size; ++at) buffer[at] = static_cast<unsigned char>(at * 7 + 1);
    bool kept = true;
    // Byte 0 holds 1, byte 1 holds 8 and byte 73 holds 512 cut to 0, so a page zeroed after the
    // write would differ nearly everywhere. One flag gathers the result, to avoid a report per
    // byte.
    for (std::size_t at = 0; at < size; ++at) kept = kept && buffer[at] == static_cast<unsigned char>(at * 7 + 1);
    EXPECT_TRUE(kept);
    unmapHugePageBuffer(buffer);
    EXPECT_FALSE(mapped(start)) << "the buffer stayed";
    EXPECT_FALSE(mapped(start + size - 1)) << "the buffer's end stayed";
  }
  // Left alone, the whole buffer comes into memory.
  const std::size_t size = 2 * hugePageSize + 5 * page;
  void* buffer = mapHugePageBufferAhead(size);
  ASSERT_NE(buffer, nullptr);
  // Pages arrive in the background, so the count is polled every 10 ms for about 10 seconds at
  // most.
  for (int tries = 0; tries < 1000 && regionOf(buffer).resident < size; ++tries) usleep(10000);
  EXPECT_GE(regionOf(buffer).resident, size);
  unmapHugePageBuffer(buffer);
}

TEST(HugePageBufferTest, MarksTheBufferForHugePagesWhereTheKernelHasThem) {
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
    GTEST_SKIP() << "this kernel has no transparent huge pages";
  void* buffer = mapHugePageBuffer(2 * hugePageSize);
  ASSERT_NE(buffer, nullptr);
  Region region = regionOf(buffer);
  // The kernel shows "hg" for memory that was advised to use huge pages, whether or not it has
  // received one yet.
  EXPECT_NE(region.flags.find(" hg "), std::string::npos) << region.flags;
  EXPECT_EQ(region.start, reinterpret_cast<std::uintptr_t>(buffer));
  EXPECT_GE(region.end, region.start + 2 * hugePageSize);
  unmapHugePageBuffer(buffer);
}

TEST(HugePageBufferTest, RefusesNothingAndWhatCannotBeMapped) {
  EXPECT_EQ(mapHugePageBuffer(0), nullptr);
  // Rounding SIZE_MAX up would wrap to a small number, so it must be refused before it becomes a
  // tiny mapping. SIZE_MAX / 2 is simply more than the address space holds.
  EXPECT_EQ(mapHugePageBuffer(SIZE_MAX), nullptr);
  EXPECT_EQ(mapHugePageBuffer(SIZE_MAX / 2), nullptr);
  EXPECT_EQ(mapHugePageBufferAhead(0), nullptr);
  EXPECT_EQ(mapHugePageBufferAhead(SIZE_MAX), nullptr);
  unmapHugePageBuffer(nullptr);
}

}  // namespace
}  // namespace qzv
