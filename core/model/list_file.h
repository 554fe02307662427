#pragma once
// Reading and writing .cxf channel list files of both generations.

#include "core/model/channel_store.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace cf {

// Everything a file holds, decoded but not yet put into a store.
struct ListFileContents {
    bool newFormat = false;
    std::uint16_t tvSlotCount = 0, radioSlotCount = 0, transponderCount = 0, satelliteCount = 0;
    std::uint16_t favouritesWordCount = 0;
    ListTables tables;
    FavouritesBlock favourites;
    std::string text; // the file's text (ISO-8859-1 bytes, up to its first NUL or the first table)
    std::uint32_t textLength = 0; // the text length L as the header gives it
};

enum class [[nodiscard]] ParseResult{Ok, WrongSize, WrongVersion};

// Pure parser over a whole file in memory. Never reads outside data. out is
// only complete when the result is Ok. WrongSize: a table (or the extension
// block) runs past the end of the file. WrongVersion: an unknown magic, a
// count beyond 16 bits (or, in an old-format file, not of the fixed sizes),
// or a table that starts inside the header or the extension block or shares
// bytes with another table.
ParseResult parseListFile(const std::uint8_t* data, std::size_t size, ListFileContents& out);

// Files larger than this are refused as "Wrong file size." before they are
// read: the largest list the format can describe is far smaller.
inline constexpr std::uint64_t kMaxListFileBytes = 64ull * 1024 * 1024;

// Reads and parses a file without touching any store: shows "Reading file
// ..." and reports 102/104/103/105 (clearing the status pane) on failure.
// Done or Failed. Used by readListFile and by readers of update lists.
Outcome readListFileContents(const std::string& path, Prompter& prompter, ListFileContents& out);
// Pure serializer of a store's main list (time gives the file text).
[[nodiscard]] std::vector<std::uint8_t> serializeListFile(const ChannelStore& store,
                                                          const std::tm& localTime);

// Done, or Failed (reported through the prompter). Replaces mainList,
// which is then unmodified, and tells the host; a failure leaves the store
// as it was, listModified included. The workspace opens files through this;
// a caller that shows nothing passes quietHost().
Outcome readListFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                     ListHost& host);
// Done, or Failed (reported). Writes mainList; asks message 143 first
// when the numbers are unsorted; keeps the previous file under its backup
// name. The new contents go to a temporary file first, so a failed save
// leaves the previous file as it was.
Outcome writeListFile(const ChannelStore& store, const std::string& path, Prompter& prompter);

// The 31 characters of the file text for that local time.
std::string listFileText(const std::tm& localTime);

// Puts parsed contents into the store following the load rules (update list
// discarded when counts change, tables reused, favourites, flags). A fresh
// list is in number order, so numbersUnsorted is cleared.
void loadIntoStore(ChannelStore& store, ListFileContents&& contents);

} // namespace cf
