/*
 * Builds a whole PNG file in memory and writes it to disk in one call. WritePng first lays out the
 * scanlines, wraps them in a zlib stream closed by Adler32, then passes that stream to PutChunk,
 * which frames it and adds a Crc32. PNG and zlib both want their checksums big-endian, hence the
 * shared PutBigEndian.
 */
#include "png.h"

#include <cstddef>
#include <cstdio>

namespace demo {

// The inversion on entry undoes the one on return, so passing an earlier result as crc continues
// the checksum over further bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data, CRC of type and data.
void PutChunk(std::vector<uint8_t>& file, const char type[5], const std::vector<uint8_t>& data) {
  PutBigEndian(file, static_cast<uint32_t>(data.size()));
  // The CRC leaves out the length field, so its start is remembered after the length is written.
  // An offset stays valid when the inserts reallocate the vector.
  const size_t typeAt = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  PutBigEndian(file, Crc32(file.data() + typeAt, 4 + data.size()));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // Scanlines: filter type 0 (none), then the row's bytes.
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * y),
               rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * (y + 1)));
  }

  // zlib: CMF 0x78 (deflate, 32 KiB window), FLG 0x01 (check bits, no
  // dictionary), stored blocks of at most 65535 bytes, Adler-32 of the raw data.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so even empty raw data gets the final block that deflate
  // requires. 70000 bytes become blocks of 65535 and 4465, the second marked last.
  do {
    const size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
    const bool last = at + length == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    z.push_back(static_cast<uint8_t>(length));
    z.push_back(static_cast<uint8_t>(length >> 8));
    // Stored blocks repeat the length as its complement, low byte first: 4465 is 71 11 in hex,
    // followed by 8E EE.
    z.push_back(static_cast<uint8_t>(~length));
    z.push_back(static_cast<uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  PutBigEndian(z, Adler32(raw.data(), raw.size()));

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set choice, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", z);
  PutChunk(file, "IEND", {});

  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first so that the file is closed even after a short write; it can also report an
  // error while flushing buffered data.
  return std::fclose(out) == 0 && written;
}

}  // namespace demo
