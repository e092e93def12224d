#pragma once
// Errors of the system. Each carries the system's own message text (UTF-8), so a
// caller that shows what() shows exactly what the user is meant to read.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// Holds its own message rather than deriving from std::runtime_error, whose
// copy-on-write string would bring a second string implementation into the
// program.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  // The whole message: what() ends at the first zero byte, and a text that a
  // message quotes may hold one.
  const std::string& Message() const { return message_; }
  // The system's error code behind it, 0 when there is none. It travels with
  // the error because the thread's last error does not survive the unwinding:
  // a destructor on the way (one that deletes a file) may overwrite it.
  uint32_t Code() const { return code_; }
  void SetCode(uint32_t code) { code_ = code; }

private:
  std::string message_;
  uint32_t code_ = 0;
};

// A text that does not convert: "'%s' is not a valid integer value" and kin.
class EConvertError : public Exception {
public:
  using Exception::Exception;
  static EConvertError InvalidInteger(std::string_view text);
};

// A byte source that ends before what was asked of it.
class EReadError : public Exception {
public:
  EReadError() : Exception("Stream read error") {}
};

// A byte sink that takes less than what was handed to it (a full disk).
class EWriteError : public Exception {
public:
  EWriteError() : Exception("Stream write error") {}
};

// "Resource %s not found", the identifier written in decimal.
class EResNotFound : public Exception {
public:
  explicit EResNotFound(std::string_view name);
};

// A file that cannot be opened or created; reason is the platform's own text.
class EFOpenError : public Exception {
public:
  EFOpenError(std::string_view fileName, std::string_view reason);
};
class EFCreateError : public Exception {
public:
  EFCreateError(std::string_view fileName, std::string_view reason);
};

// "Unable to write to <file>": an INI file that cannot be written.
class EIniFileException : public Exception {
public:
  explicit EIniFileException(std::string_view fileName);
};

// An index past the end of a list, e.g. a line list read beyond its last line.
class EListIndexError : public Exception {
public:
  explicit EListIndexError(int64_t index);
};

// A registry value of a type the reader cannot give as asked:
// "Invalid data type for '%s'" with the value's name.
class ERegistryException : public Exception {
public:
  using Exception::Exception;
  static ERegistryException InvalidDataType(std::string_view valueName);
};
