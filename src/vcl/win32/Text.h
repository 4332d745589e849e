// UTF-8 as the library keeps its text, UTF-16 as the W functions take it.
#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

} // namespace vcl::win32
