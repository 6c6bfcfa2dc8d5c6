#include "platform/core/HugePageBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>
#include <thread>

namespace qzv {
namespace {

// Kept just below the buffer, in the page before it: the whole mapping, and
// the thread faulting the buffer in, if any.
struct Mapping {
  void* start;
  std::size_t length;
  std::thread* faulting;
};

Mapping& mappingOf(void* buffer) { return *(static_cast<Mapping*>(buffer) - 1); }

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

void* mapHugePageBuffer(std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (size == 0 || size > SIZE_MAX - 2 * hugePageSize) return nullptr;
  // A huge page's worth of slack holds an aligned start with room for the record before it.
  const std::size_t reserved = size + hugePageSize;
  void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t buffer = roundUp(base + sizeof(Mapping), hugePageSize);
  const std::uintptr_t start = (buffer - sizeof(Mapping)) / page * page;
  const std::uintptr_t end = roundUp(buffer + size, page);
  if (start > base) munmap(mapped, start - base);
  if (base + reserved > end) munmap(reinterpret_cast<void*>(end), base + reserved - end);
  // Best effort: without huge pages the buffer still works, page by page.
  (void)madvise(reinterpret_cast<void*>(buffer), end - buffer, MADV_HUGEPAGE);
  auto* mapping = reinterpret_cast<Mapping*>(buffer - sizeof(Mapping));
  *mapping = Mapping{reinterpret_cast<void*>(start), end - start, nullptr};
  return reinterpret_cast<void*>(buffer);
}

void* mapHugePageBufferAhead(std::size_t size) {
  void* buffer = mapHugePageBuffer(size);
  if (!buffer) return nullptr;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t length = (size + page - 1) / page * page;
  try {
    mappingOf(buffer).faulting =
        new std::thread([buffer, length] { (void)madvise(buffer, length, MADV_POPULATE_WRITE); });
  } catch (const std::system_error&) {
    // No thread: the pages fault as they are written.
  }
  return buffer;
}

void unmapHugePageBuffer(void* buffer) {
  if (!buffer) return;
  const Mapping mapping = mappingOf(buffer);
  if (mapping.faulting) {
    mapping.faulting->join();
    delete mapping.faulting;
  }
  munmap(mapping.start, mapping.length);
}

}  // namespace qzv
