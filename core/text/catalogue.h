#pragma once
// The program's English and German texts under the numbers the program gives
// them: messages 101-202, the status-bar prompts and tool tips under the
// command ids and the document strings. Texts without a number of their own
// (the list's column headers, the shell's captions) are kept from 60100 on.

#include <string>
#include <string_view>

namespace cf {

enum class Lang { English = 0, German = 1 };

// The text with that id in that language; an empty view when there is none.
// A non-empty view points into static storage and is NUL-terminated, so its
// data() can serve as a printf format.
// Texts are ISO-8859-1 free ASCII or UTF-8 (German umlauts are UTF-8).
std::string_view text(Lang lang, int id);

// True when the catalogue holds a text of that id in that language.
[[nodiscard]] bool hasText(Lang lang, int id);

// The headers of the list's logical columns 0..11 ("No." / "Nr." ...).
inline constexpr int kColumnHeaderFirst = 60100;
inline constexpr int kColumnHeaderCount = 12;
// Empty for a column outside 0..11.
std::string_view columnHeader(Lang lang, int column);

// Language from the "Language1" setting: exactly "English" or "German"
// (case-sensitive); anything else yields the fallback.
Lang languageFromSetting(std::string_view language1, Lang fallback);

// The German-texts flag: string 141 starts with '1'.
bool germanTexts(Lang lang);

// printf-style formatting into a std::string.
std::string formatString(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Replaces "%1" in a text (the message style of the save question).
std::string substitute1(std::string_view pattern, std::string_view arg);

} // namespace cf
