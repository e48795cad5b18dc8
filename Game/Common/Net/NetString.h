// A text as it travels in a packet: a u16 header, then the text's bytes without a terminator. Bits 0-14
// of the header count the bytes; bit 15 marks UTF-16LE text, which only a reader has to accept: every
// writer sends 8-bit Windows-1252 text.
#pragma once

#include <cstdint>

namespace NetString {

constexpr uint16_t kWideFlag = 0x8000;
constexpr uint16_t kLengthMask = 0x7FFF;
constexpr uint32_t kHeaderBytes = 2;

} // namespace NetString
