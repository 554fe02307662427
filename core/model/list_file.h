#pragma once
// Reading and writing .cxf channel list files of both generations.

#include "core/model/channel_store.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace cf {

struct ListFileHooks {
    // Rebuild the view for the shown sub-list with renumbering, clear the
    // selection, scroll to the top (the GUI fills it; empty for CLI/tests).
    std::function<void()> rebuildView;
};

// Everything a file holds, decoded but not yet put into a store.
struct ListFileContents {
    bool newFormat = false;
    std::uint16_t tvSlotCount = 0, radioSlotCount = 0, transponderCount = 0, satelliteCount = 0;
    std::uint16_t favouritesWordCount = 0;
    ListTables tables;
    FavouritesBlock favourites;
    std::string text; // the file's text (ISO-8859-1 bytes)
};

enum class ParseResult { Ok, WrongSize, WrongVersion };

// Pure parser over a whole file in memory. Never reads outside data.
ParseResult parseListFile(const std::uint8_t* data, std::size_t size, ListFileContents& out);
// Pure serializer of a store's main list (time gives the file text).
std::vector<std::uint8_t> serializeListFile(const ChannelStore& store, const std::tm& localTime);

// 1 success, 0 failure (reported through the prompter). Replaces mainList.
int readListFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                 const ListFileHooks& hooks = {});
// 1 success, 0 failure (reported). Writes mainList; asks message 143 first
// when the numbers are unsorted; renames an existing file to its backup.
int writeListFile(const ChannelStore& store, const std::string& path, Prompter& prompter);

// Puts parsed contents into the store following the load rules (update list
// discarded when counts change, tables reused, favourites, flags).
void loadIntoStore(ChannelStore& store, ListFileContents&& contents);

} // namespace cf
