// Memory for one large buffer such as a screen's or a picture's pixels:
// zeroed, starting on a huge page boundary and marked for huge pages, so
// that the kernel can map each whole 2 MB of it at its first touch in one
// fault instead of 512. Where the kernel keeps to small pages the buffer is
// ordinary anonymous memory. Unmapped with unmapHugePageBuffer, which fits
// a deleter of type void (*)(void*).
//
// Stateless; any thread.
#pragma once

#include <cstddef>

namespace qzv {

inline constexpr std::size_t hugePageSize = std::size_t{2} << 20;

// A zeroed buffer of `size` bytes, or nullptr when `size` is 0 or it cannot
// be mapped.
void* mapHugePageBuffer(std::size_t size);
// The same, its pages faulted in by a thread of its own from the call on, so
// that a first drawing soon after writes into memory already mapped instead
// of faulting it in itself. Writing meanwhile is safe: faulting a page in
// never changes its bytes. Without a thread the pages fault as they are
// written.
void* mapHugePageBufferAhead(std::size_t size);
// Unmaps a buffer of either kind, after its faulting thread ended; nullptr
// is ignored.
void unmapHugePageBuffer(void* buffer);

}  // namespace qzv
