/*
 * Windows platform helpers: conversion between UTF-8 and the system's wide strings, the local
 * per-user data folder, arguments read from the wide command line, and a UTF-8 console for the
 * lifetime of a Utf8Console.
 */
#include "core/base/platform.h"

#include <climits>
#include <cwchar>
#include <windows.h>

#include <shellapi.h>

namespace cf {

std::wstring wideFromUtf8(std::string_view utf8) {
    // Both converters pass the length as an int. Empty or over-long input gives an empty result,
    // as does a failed conversion.
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call measures and the second fills. MB_ERR_INVALID_CHARS makes invalid UTF-8 fail,
    // giving an empty string instead of replacement characters.
    const int n =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(wide.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string userDataFolder() {
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    return local != nullptr ? utf8FromWide(local) : std::string();
}

std::vector<std::string> programArguments(int argc, char** argv) {
    int n = 0;
    // The wide command line keeps characters that the narrow argv may not be able to hold. argv is
    // used only when parsing fails.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < n; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

// A previous code page of 0 marks a failed query. In that case nothing is changed, and the
// destructor restores nothing.
Utf8Console::Utf8Console() : previous_(::GetConsoleOutputCP()) {
    if (previous_ != 0)
        ::SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (previous_ != 0)
        ::SetConsoleOutputCP(previous_);
}

} // namespace cf
