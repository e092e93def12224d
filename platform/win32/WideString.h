#pragma once
// The seam between portable UTF-8 strings and the platform's UTF-16.
#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
