#pragma once
// Text helpers that know nothing of channels: white space and the two
// character encodings the program meets (ISO-8859-1 inside, UTF-8 outside).

#include <string>
#include <string_view>

namespace cf {

// Trailing white space removed.
std::string trimRight(std::string s);

// ISO-8859-1 <-> UTF-8 for names shown outside the program's own byte world.
std::string latin1ToUtf8(std::string_view latin1);
std::string utf8ToLatin1(std::string_view utf8); // characters above U+00FF become '?'

} // namespace cf
