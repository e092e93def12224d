#pragma once
// A raw-data resource of a loaded module, read in place: the bytes are the
// module's mapped image, never copied.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

class TResourceStream {
public:
  // Raises EResNotFound ("Resource 5000 not found") when the module lacks it,
  // and when the bytes its directory entry names do not lie within the
  // module's mapped image (the entry is damaged); an identifier outside
  // 1..65535 names no resource. A null instance is the program's own module.
  TResourceStream(HMODULE instance, int32_t resId, const wchar_t* resType);
  TResourceStream(HMODULE instance, const wchar_t* name, const wchar_t* resType);

  uint64_t Size() const { return bytes_.size(); }
  uint64_t Position() const { return position_; }

  // The next count bytes, and moves past them; raises EReadError when fewer
  // remain, leaving the position where it was.
  std::span<const std::byte> Read(uint64_t count);

private:
  std::span<const std::byte> bytes_;
  uint64_t position_ = 0;
};
