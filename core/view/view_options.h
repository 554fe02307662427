#pragma once
// The settings the list view reads while it fills and handles rows. The main
// frame owns one instance and keeps it current.

namespace cf {

struct ViewOptions {
    bool hexPid = false;         // "PID" setting is hexadecimal
    bool redLines = false;       // "RedLines"
    bool sortMainList = false;   // "SortMainList"
    bool sortNumbers = false;    // "SortNumbers"
    unsigned screenMask = 0x7FF; // visible columns, bit i = column i (bit 0 always set)
    bool ignoreNames = false;    // "IgnoreNames": the update list's marks do not compare names
};

} // namespace cf
