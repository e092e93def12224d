/*
 * Builds the message texts of the exception types whose wording includes a name, a reason or a
 * number.
 */
#include "Exceptions.h"

namespace {
// Appends each part by its length, so a zero byte inside a quoted text survives into Message().
// The result owns its characters and does not depend on the views passed in.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s.append(p);
  return s;
}
}  // namespace

// Returns the exception without throwing it; the throw is left to the caller.
EConvertError EConvertError::InvalidInteger(std::string_view text) {
  return EConvertError(Concat({"'", text, "' is not a valid integer value"}));
}

EResNotFound::EResNotFound(std::string_view name)
    : Exception(Concat({"Resource ", name, " not found"})) {}

EFOpenError::EFOpenError(std::string_view fileName, std::string_view reason)
    : Exception(Concat({"Cannot open file \"", fileName, "\". ", reason})) {}

EIniFileException::EIniFileException(std::string_view fileName)
    : Exception(Concat({"Unable to write to ", fileName})) {}

EFCreateError::EFCreateError(std::string_view fileName, std::string_view reason)
    : Exception(Concat({"Cannot create file \"", fileName, "\". ", reason})) {}

EListIndexError::EListIndexError(int64_t index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

// Like InvalidInteger, this only builds the error. The inherited constructor takes a finished
// message, so the wording for a value's name is kept here.
ERegistryException ERegistryException::InvalidDataType(std::string_view valueName) {
  return ERegistryException(Concat({"Invalid data type for '", valueName, "'"}));
}
