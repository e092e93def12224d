/*
 * Turns a system error code into UTF-8 text, from a buffer the system allocates and this code
 * frees.
 */
#include "SystemError.h"

#include "platform/TextUtils.h"

std::string SystemErrorMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A failed lookup leaves text null, which gives an empty message.
  std::wstring message(text ? text : L"", text ? n : 0);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return Narrow(message);
}
