#pragma once
// Little-endian bytes in and out, for every file, wire and clipboard layout
// the program reads or writes. The reader never reads outside its span: a
// read that does not fit yields 0 and marks the reader failed, so a parser
// checks ranges first (holds) and can trust every read after that. The
// writer either appends to a buffer or writes inside a buffer of fixed
// size, where a write that does not fit is dropped and marks it failed.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cf {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    ByteReader(const std::uint8_t* data, std::size_t size)
        : bytes_(data != nullptr ? std::span<const std::uint8_t>(data, size)
                                 : std::span<const std::uint8_t>()) {}

    std::size_t size() const { return bytes_.size(); }
    // Whether length bytes from offset lie inside the span; checked in 64
    // bits, so offsets and lengths taken from outside data cannot wrap.
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    // The read position; seek past the end is allowed and fails the next read.
    std::uint64_t position() const { return pos_; }
    ByteReader& seek(std::uint64_t offset) {
        pos_ = offset;
        return *this;
    }
    bool ok() const { return ok_; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    // Reads at an offset without moving the read position.
    std::uint16_t u16At(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(peek(offset, 2));
    }
    std::uint32_t u32At(std::uint64_t offset) const {
        return static_cast<std::uint32_t>(peek(offset, 4));
    }

    // Words [from, to) of w, one little-endian word each.
    template <std::size_t N>
    void words(std::array<std::uint16_t, N>& w, std::size_t from = 0, std::size_t to = N) {
        to = std::min(to, N);
        if (from >= to)
            return;
        // A run that is all there is checked once; one that is cut off is
        // read word by word, so it fails where the data ends.
        const std::size_t count = to - from;
        if (holds(pos_, 2 * std::uint64_t{count})) {
            const std::uint8_t* p = bytes_.data() + static_cast<std::size_t>(pos_);
            for (std::size_t i = 0; i < count; ++i)
                w[from + i] = static_cast<std::uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
            pos_ += 2 * std::uint64_t{count};
            return;
        }
        for (std::size_t i = from; i < to; ++i)
            w[i] = u16();
    }
    // Units [from, from + count) of w, one byte each (bits 8-15 zero).
    template <std::size_t N>
    void byteUnits(std::array<std::uint16_t, N>& w, std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count && i < N; ++i)
            w[i] = u8();
    }
    // count bytes from the read position, or an empty span (and failure)
    // when they are not all there.
    std::span<const std::uint8_t> bytes(std::uint64_t count) {
        if (!holds(pos_, count)) {
            ok_ = false;
            return {};
        }
        const auto s =
            bytes_.subspan(static_cast<std::size_t>(pos_), static_cast<std::size_t>(count));
        pos_ += count;
        return s;
    }

private:
    std::uint32_t peek(std::uint64_t offset, unsigned n) const {
        if (!holds(offset, n))
            return 0;
        std::uint32_t v = 0;
        for (unsigned i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(bytes_[static_cast<std::size_t>(offset) + i])
                 << (8 * i);
        return v;
    }
    std::uint32_t take(unsigned n) {
        if (!holds(pos_, n)) {
            ok_ = false;
            return 0;
        }
        const std::uint32_t v = peek(pos_, n);
        pos_ += n;
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::uint64_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    // Appends to out, which grows as needed.
    static ByteWriter append(std::vector<std::uint8_t>& out) {
        return ByteWriter(out, out.size(), true);
    }
    // Writes into out from offset on; out keeps its size.
    static ByteWriter into(std::vector<std::uint8_t>& out, std::size_t offset = 0) {
        return ByteWriter(out, offset, false);
    }

    std::size_t position() const { return pos_; }
    ByteWriter& seek(std::size_t offset) {
        pos_ = offset;
        return *this;
    }
    bool ok() const { return ok_; }

    void u8(unsigned v) { put(v, 1); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void fill(std::size_t count, std::uint8_t v) {
        if (std::uint8_t* p = room(count)) {
            std::fill_n(p, count, v);
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            u8(v);
    }
    void bytes(std::span<const std::uint8_t> b) {
        if (std::uint8_t* p = room(b.size())) {
            std::copy(b.begin(), b.end(), p);
            return;
        }
        for (std::uint8_t v : b)
            u8(v);
    }
    // Words [from, to) of w, one little-endian word each.
    template <std::size_t N>
    void words(const std::array<std::uint16_t, N>& w, std::size_t from = 0, std::size_t to = N) {
        to = std::min(to, N);
        if (from >= to)
            return;
        if (std::uint8_t* p = room(2 * (to - from))) {
            for (std::size_t i = from; i < to; ++i, p += 2) {
                p[0] = static_cast<std::uint8_t>(w[i]);
                p[1] = static_cast<std::uint8_t>(w[i] >> 8);
            }
            return;
        }
        for (std::size_t i = from; i < to; ++i)
            u16(w[i]);
    }
    // The low byte of units [from, from + count) of w.
    template <std::size_t N>
    void byteUnits(const std::array<std::uint16_t, N>& w, std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count && i < N; ++i)
            u8(w[i] & 0xFFu);
    }

private:
    ByteWriter(std::vector<std::uint8_t>& out, std::size_t pos, bool grow)
        : out_(&out), pos_(pos), grow_(grow) {}

    // Where n bytes go when they all fit (a growing writer makes room), the
    // write position moved past them; null when they do not, so the caller
    // writes unit by unit up to the end or fails.
    std::uint8_t* room(std::size_t n) {
        if (n == 0)
            return nullptr;
        if (pos_ > out_->size() || n > out_->size() - pos_) {
            if (!grow_)
                return nullptr;
            out_->resize(pos_ + n);
        }
        std::uint8_t* p = out_->data() + pos_;
        pos_ += n;
        return p;
    }

    void put(std::uint32_t v, unsigned n) {
        std::uint8_t* p = room(n);
        if (p == nullptr) {
            ok_ = false;
            return;
        }
        for (unsigned i = 0; i < n; ++i)
            p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    std::vector<std::uint8_t>* out_;
    std::size_t pos_ = 0;
    bool grow_ = false;
    bool ok_ = true;
};

} // namespace cf
