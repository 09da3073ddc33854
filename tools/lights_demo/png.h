// A minimal PNG writer: 8-bit RGB, no filtering, the image data in stored
// (uncompressed) deflate blocks inside a zlib stream. No library needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// CRC-32 (polynomial 0xEDB88320) as PNG chunks use it, and Adler-32 as the
// zlib stream ends with it.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

// rgb holds width x height pixels, 3 bytes each, row by row from the top.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace demo
