// Little-endian fields one after another, for the records' codecs: a
// writer into a buffer the caller has sized and a reader over one. Neither
// checks the end; a codec knows its record's size.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace records {

class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> out) : out_(out) {}
  void u8(uint8_t v) { out_[pos_++] = v; }
  void u16(uint16_t v) {
    u8(uint8_t(v & 0xFF));
    u8(uint8_t(v >> 8));
  }
  void i16(int16_t v) { u16(uint16_t(v)); }
  void i32(int32_t v) {
    u16(uint16_t(uint32_t(v) & 0xFFFF));
    u16(uint16_t(uint32_t(v) >> 16));
  }
  template <size_t N>
  void bytes(const std::array<uint8_t, N>& a) {
    for (uint8_t b : a) u8(b);
  }
  template <size_t N>
  void chars(const std::array<char, N>& a) {
    for (char c : a) u8(uint8_t(c));
  }
  template <size_t N>
  void words(const std::array<int16_t, N>& a) {
    for (int16_t v : a) i16(v);
  }
  void zeros(size_t n) {
    for (size_t i = 0; i < n; ++i) u8(0);
  }
  // The next N bytes, for a record that its own codec fills.
  template <size_t N>
  std::span<uint8_t, N> take() {
    pos_ += N;
    return out_.subspan(pos_ - N).template first<N>();
  }
  size_t position() const { return pos_; }

 private:
  std::span<uint8_t> out_;
  size_t pos_ = 0;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}
  uint8_t u8() { return in_[pos_++]; }
  uint16_t u16() {
    uint16_t lo = u8();
    return uint16_t(lo | (u8() << 8));
  }
  int16_t i16() { return int16_t(u16()); }
  int32_t i32() {
    uint32_t lo = u16();
    return int32_t(lo | (uint32_t(u16()) << 16));
  }
  template <size_t N>
  void bytes(std::array<uint8_t, N>& a) {
    for (auto& b : a) b = u8();
  }
  template <size_t N>
  void chars(std::array<char, N>& a) {
    for (auto& c : a) c = char(u8());
  }
  template <size_t N>
  void words(std::array<int16_t, N>& a) {
    for (auto& v : a) v = i16();
  }
  void skip(size_t n) { pos_ += n; }
  template <size_t N>
  std::span<const uint8_t, N> take() {
    pos_ += N;
    return in_.subspan(pos_ - N).template first<N>();
  }
  std::span<const uint8_t> take(size_t n) {
    pos_ += n;
    return in_.subspan(pos_ - n, n);
  }

 private:
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
};

}  // namespace records
