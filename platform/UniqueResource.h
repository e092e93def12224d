#pragma once
// One owner for one platform resource (a handle, a key, a module, a GDI
// object). Non-copyable, movable; reset() closes the old value first.
// Traits supply: using Type; static Type Invalid(); static void Close(Type);
// and, for a kind with more than one value that means "none", a
// static bool Owns(Type) that says which values are real.
#include <utility>

template <typename Traits>
class TUniqueResource {
public:
  using Type = typename Traits::Type;

  TUniqueResource() = default;
  explicit TUniqueResource(Type value) : value_(value) {}
  ~TUniqueResource() { reset(); }

  TUniqueResource(const TUniqueResource&) = delete;
  TUniqueResource& operator=(const TUniqueResource&) = delete;
  TUniqueResource(TUniqueResource&& other) noexcept : value_(other.release()) {}
  TUniqueResource& operator=(TUniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Type get() const { return value_; }
  bool valid() const { return Owns(value_); }
  explicit operator bool() const { return valid(); }

  Type release() { return std::exchange(value_, Traits::Invalid()); }
  // Taking over the value already owned keeps it open.
  void reset(Type value = Traits::Invalid()) {
    if (value == value_) return;
    const Type old = std::exchange(value_, value);
    if (Owns(old)) Traits::Close(old);
  }

private:
  static bool Owns(Type value) {
    if constexpr (requires { Traits::Owns(value); }) return Traits::Owns(value);
    else return value != Traits::Invalid();
  }

  Type value_ = Traits::Invalid();
};
