#pragma once
// The frame's accelerator table: which key runs which command. Menu texts
// show keys after a tab, but only the keys listed here are bound (Ctrl+P in
// the Print entry, for one, is shown and not bound; Ctrl+X, Ctrl+V, Ctrl+B
// and Del run the keyboard forms of Cut, Paste, Paste direct and Delete).

#include <span>
#include <string_view>

namespace cf {

struct Accelerator {
    std::string_view key; // portable key text, "Ctrl+F9"
    int command;
};

std::span<const Accelerator> accelerators();

// The key bound to a command, or an empty view.
std::string_view acceleratorFor(int command);

} // namespace cf
