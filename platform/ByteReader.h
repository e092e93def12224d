#pragma once
// A cursor over bytes that fails loudly and stays failed: a read that asks
// for more than remains raises EReadError ("Stream read error"), consumes
// nothing, and every later read raises too. Callers check a claimed length
// with Remaining() before they allocate for it.
#include <cstddef>
#include <cstdint>
#include <span>

class TByteReader {
public:
  explicit TByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Position() const { return pos_; }
  size_t Remaining() const { return failed_ ? 0 : data_.size() - pos_; }

  // Copies n bytes to dst and moves past them.
  void Read(void* dst, size_t n);
  // The next n bytes, in place, and moves past them.
  std::span<const uint8_t> Take(size_t n);

private:
  void Require(size_t n);

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool failed_ = false;
};
