#pragma once
// The clipboard as core sees it: one block of channels in the format of a
// sub-list ("ChanforgeTV1" or "ChanforgeRadio1"). Core builds and reads the
// blocks; a front end moves them to and from the system's clipboard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cf {

class ChannelClipboard {
public:
    virtual ~ChannelClipboard() = default;

    // The block in the sub-list's format, or nothing when the clipboard
    // holds none.
    virtual std::optional<std::vector<std::uint8_t>> block(bool radio) = 0;
    // Puts a block on the clipboard in the sub-list's format, and beside it
    // the same channels as plain text (UTF-8) for other programs when
    // `plainText` is not empty; the clipboard owns both from then on.
    virtual void place(bool radio, std::vector<std::uint8_t> block, std::string plainText) = 0;
    // Whether the clipboard offers the sub-list's format (asked for the
    // command states, so it must be cheap).
    virtual bool offers(bool radio) const = 0;
};

// A clipboard of the program's own, for front ends without a system
// clipboard and for tests.
class MemoryClipboard : public ChannelClipboard {
public:
    std::optional<std::vector<std::uint8_t>> block(bool radio) override {
        return blocks_[radio ? 1 : 0];
    }
    void place(bool radio, std::vector<std::uint8_t> block, std::string plainText) override {
        blocks_[radio ? 1 : 0] = std::move(block);
        blocks_[radio ? 0 : 1].reset(); // one clipboard holds one block
        text_ = std::move(plainText);
    }
    bool offers(bool radio) const override { return blocks_[radio ? 1 : 0].has_value(); }
    // The plain text placed with the last block.
    const std::string& plainText() const { return text_; }

private:
    std::optional<std::vector<std::uint8_t>> blocks_[2];
    std::string text_;
};

} // namespace cf
