// What the program puts in place of the C++ library's default handlers. Each
// definition here replaces the library's at link time, so this file is part of
// the executable itself, never of a library the linker may skip; should a
// library member with the originals be linked in after all, the link fails
// with "multiple definition" instead of growing silently.
#include <cstdlib>
#include <exception>
#include <new>

namespace {
// What the containers raise on a length or position past their limits. The
// library's own types (std::length_error, std::out_of_range) carry a
// copy-on-write string, whose code would add some 50 KB to the program; every
// handler of ours catches std::exception, and these are faults of the program
// anyway, so a plain exception with the library's text serves as well.
class TLibraryError : public std::exception {
public:
  explicit TLibraryError(const char* text) : text_(text) {}
  const char* what() const noexcept override { return text_; }

private:
  const char* text_;  // the library passes string literals
};
}  // namespace

// The library's default terminate handler prints the type of the escaping
// exception, which brings in the C++ name demangler and stdio, and a GUI
// program has no console to print to. The entry catches every error of the
// run, so terminate only ends a program that is already broken.
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }

namespace std {
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_length_error(const char* text) { throw TLibraryError(text); }
void __throw_logic_error(const char* text) { throw TLibraryError(text); }
// The text keeps its format: the position that was out of range is lost.
void __throw_out_of_range_fmt(const char* format, ...) { throw TLibraryError(format); }
}  // namespace std
