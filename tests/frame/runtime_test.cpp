// The library's own memcpy, memmove, memset and memcmp (src/frame/runtime.cpp,
// built a second time under the names below). The compiler may call them
// for any structure copy or clear in the library, so they are checked
// against the C runtime's on every size up to a few vectors, every
// alignment of both pointers, and memmove on every overlap in both
// directions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
void* GkRuntimeMemcpy(void* destination, const void* source, size_t size);
void* GkRuntimeMemmove(void* destination, const void* source, size_t size);
void* GkRuntimeMemset(void* destination, int value, size_t size);
int GkRuntimeMemcmp(const void* a, const void* b, size_t size);
}

namespace {

constexpr size_t kMaxSize = 67;    // past two 32-byte vectors, odd
constexpr size_t kMaxOffset = 17;  // every alignment of a 16-byte vector, and one more
constexpr size_t kBufferSize = kMaxSize + 2 * kMaxOffset + 8;

// A byte pattern that differs between the two buffers and from every
// position to the next, with the high bit set on many bytes.
struct Buffer {
  alignas(64) unsigned char bytes[kBufferSize];
  explicit Buffer(unsigned seed) {
    for (size_t i = 0; i < kBufferSize; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 151u);
  }
};

int Sign(int value) { return (value > 0) - (value < 0); }

using CopyFn = void* (*)(void* destination, const void* source, size_t size);

// Copies of every size from every offset to every offset, compared whole
// buffer against the C runtime's copy: within one buffer the destination
// lies below the source, above it, on it, and at every distance up to past
// the size (no overlap); otherwise source and destination are separate.
void ExpectCopiesLikeC(CopyFn ours, CopyFn c, bool withinOneBuffer) {
  const size_t maxOffset = withinOneBuffer ? 2 * kMaxOffset : kMaxOffset;
  for (size_t size = 0; size <= kMaxSize; ++size) {
    for (size_t to = 0; to <= maxOffset; ++to) {
      for (size_t from = 0; from <= maxOffset; ++from) {
        const Buffer source(7);
        Buffer mine(91), expected(91);
        const unsigned char* mineFrom = withinOneBuffer ? mine.bytes : source.bytes;
        const unsigned char* expectedFrom = withinOneBuffer ? expected.bytes : source.bytes;
        EXPECT_EQ(mine.bytes + to, ours(mine.bytes + to, mineFrom + from, size));
        c(expected.bytes + to, expectedFrom + from, size);
        ASSERT_EQ(0, std::memcmp(expected.bytes, mine.bytes, kBufferSize))
            << "size " << size << ", to +" << to << ", from +" << from;
      }
    }
  }
}

void* CMemcpy(void* destination, const void* source, size_t size) { return std::memcpy(destination, source, size); }
void* CMemmove(void* destination, const void* source, size_t size) { return std::memmove(destination, source, size); }

TEST(Runtime, MemcpyCopiesExactlyTheBytesAskedFor) { ExpectCopiesLikeC(&GkRuntimeMemcpy, &CMemcpy, false); }

TEST(Runtime, MemmoveKeepsEveryOverlappingByteInBothDirections) {
  ExpectCopiesLikeC(&GkRuntimeMemmove, &CMemmove, true);
}

TEST(Runtime, MemmoveBetweenSeparateObjects) { ExpectCopiesLikeC(&GkRuntimeMemmove, &CMemmove, false); }

// Only the low byte of the value is stored, as the C function does.
TEST(Runtime, MemsetStoresTheLowByteOfTheValue) {
  for (int value : {0, 0x5A, 0xFF, 0x1A5, -1, -0x80}) {
    for (size_t size = 0; size <= kMaxSize; ++size) {
      for (size_t to = 0; to <= kMaxOffset; ++to) {
        Buffer ours(11), expected(11);
        EXPECT_EQ(ours.bytes + to, GkRuntimeMemset(ours.bytes + to, value, size));
        std::memset(expected.bytes + to, value, size);
        ASSERT_EQ(0, std::memcmp(expected.bytes, ours.bytes, kBufferSize))
            << "value " << value << ", size " << size << ", to +" << to;
      }
    }
  }
}

// Bytes compare as unsigned; the first difference decides, and nothing past
// the size is looked at.
TEST(Runtime, MemcmpOrdersByTheFirstDifferingUnsignedByte) {
  for (size_t size = 0; size <= kMaxSize; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (unsigned char changed : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        // Compared from byte 1 on: byte 1 + at is changed, and the next one
        // differs in every bit, past the range when at is the size.
        Buffer a(17), b(17);
        b.bytes[1 + at] = changed;
        b.bytes[2 + at] = static_cast<unsigned char>(~a.bytes[2 + at]);
        const int ours = GkRuntimeMemcmp(a.bytes + 1, b.bytes + 1, size);
        const int expected = std::memcmp(a.bytes + 1, b.bytes + 1, size);
        ASSERT_EQ(Sign(expected), Sign(ours)) << "size " << size << ", differing from +" << at;
      }
    }
  }
}

}  // namespace
