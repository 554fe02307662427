#pragma once
// The box's own record layouts, held word for word as the box stores them.
// Every field is a named bit range of a 16-bit word; anything the editor does
// not name (reserved bits, reserved words) is carried along untouched.

#include <array>
#include <cstddef>
#include <cstdint>

namespace cf {

enum class Polarisation : std::uint8_t { Horizontal = 0, Vertical = 1, Left = 2, Right = 3 };

// 3 is treated as satellite everywhere.
enum class DeliverySystem : std::uint8_t {
    Satellite = 0,
    Terrestrial = 1,
    Cable = 2,
    Satellite3 = 3
};

// A bit range inside one word of a record.
struct BitField {
    std::uint8_t word;
    std::uint8_t shift;
    std::uint8_t width;

    constexpr std::uint16_t mask() const {
        return static_cast<std::uint16_t>(((1u << width) - 1u) << shift);
    }
    template <std::size_t N> constexpr unsigned get(const std::array<std::uint16_t, N>& w) const {
        return (w[word] & mask()) >> shift;
    }
    template <std::size_t N> constexpr void set(std::array<std::uint16_t, N>& w, unsigned v) const {
        w[word] = static_cast<std::uint16_t>((w[word] & ~mask()) | ((v << shift) & mask()));
    }
};

namespace layout {
// ChannelRecord, 26 words.
inline constexpr BitField videoPid{0, 0, 13};
inline constexpr BitField isFree{0, 13, 1};
inline constexpr BitField audioPid{1, 0, 13};
inline constexpr BitField pcrPid{2, 0, 13};
inline constexpr BitField teletextPid{3, 0, 13};
inline constexpr BitField serviceId{4, 0, 16};
inline constexpr BitField transponderIndex{5, 0, 10};
inline constexpr std::size_t channelNameWord = 6;

// TransponderRecord, 5 words.
inline constexpr BitField frequency{0, 0, 14};
inline constexpr BitField polarisation{0, 14, 2};
inline constexpr BitField symbolRate{1, 0, 16};
inline constexpr BitField satelliteIndex{2, 0, 8};
inline constexpr BitField transponderVacant{2, 8, 1};
inline constexpr BitField deliverySystem{2, 9, 2};
inline constexpr BitField modulationCode{2, 11, 3};
inline constexpr BitField networkId{3, 0, 16};
inline constexpr BitField transportStreamId{4, 0, 16};

// SatelliteRecord, 30 words.
inline constexpr std::size_t satelliteNameWord = 0;
inline constexpr BitField position{20, 0, 12};
inline constexpr BitField satelliteVacant{20, 12, 1};
inline constexpr std::size_t satelliteReservedWord = 21;
inline constexpr std::size_t satelliteReservedBlockWord = 22; // 8 words, 16 bytes
} // namespace layout

inline constexpr std::size_t kNameUnits = 20;

// The only table sizes an old-format list has, and those of a box that keeps
// its lists in fixed tables (format 0); a fresh store starts with them too.
struct OldListSizes {
    static constexpr std::uint16_t kChannelSlots = 1998;
    static constexpr std::uint16_t kSlotsPerSubList = 999; // TV and radio alike
    static constexpr std::uint16_t kTransponders = 300;
    static constexpr std::uint16_t kSatellites = 50;
};

// One channel slot: 26 words, 52 bytes in memory and in old-format files.
struct ChannelRecord {
    static constexpr std::size_t kWords = 26;
    static constexpr std::size_t kBytes = 52;
    static constexpr std::size_t kPackedBytes = 32;
    static constexpr unsigned kNoTransponder = 1023;
    static constexpr std::uint16_t kDeletionMark = 0xFFFA;

    std::array<std::uint16_t, kWords> w{};
    // Not box data and never written anywhere: a mark an edit step puts on
    // the used slots (slot + 1) so that it travels with each record wherever
    // the step moves it; 0 outside a step and on records made during it. The
    // favourites lists follow their channels by it (core/edit/favourites_follow.h).
    std::uint16_t followMark = 0;

    unsigned videoPid() const { return layout::videoPid.get(w); }
    bool isFree() const { return layout::isFree.get(w) != 0; }
    unsigned audioPid() const { return layout::audioPid.get(w); }
    unsigned pcrPid() const { return layout::pcrPid.get(w); }
    unsigned teletextPid() const { return layout::teletextPid.get(w); }
    unsigned serviceId() const { return layout::serviceId.get(w); }
    unsigned transponderIndex() const { return layout::transponderIndex.get(w); }
    void setVideoPid(unsigned v) { layout::videoPid.set(w, v); }
    void setFree(bool f) { layout::isFree.set(w, f ? 1u : 0u); }
    void setAudioPid(unsigned v) { layout::audioPid.set(w, v); }
    void setPcrPid(unsigned v) { layout::pcrPid.set(w, v); }
    void setTeletextPid(unsigned v) { layout::teletextPid.set(w, v); }
    void setServiceId(unsigned v) { layout::serviceId.set(w, v); }
    void setTransponderIndex(unsigned v) { layout::transponderIndex.set(w, v); }

    const std::uint16_t* name() const { return w.data() + layout::channelNameWord; }
    std::uint16_t* name() { return w.data() + layout::channelNameWord; }

    // A freed slot: all 26 words 0xFFFF.
    static ChannelRecord allOnes() {
        ChannelRecord r;
        r.w.fill(0xFFFF);
        return r;
    }
    // The box's words only: the follow mark is no part of the channel.
    bool operator==(const ChannelRecord& other) const { return w == other.w; }
};

// One transponder: 5 words, 10 bytes, identical in memory, in files and on the wire.
struct TransponderRecord {
    static constexpr std::size_t kWords = 5;
    static constexpr std::size_t kBytes = 10;

    std::array<std::uint16_t, kWords> w{};

    unsigned frequency() const { return layout::frequency.get(w); }
    unsigned polarisation() const { return layout::polarisation.get(w); }
    unsigned symbolRate() const { return layout::symbolRate.get(w); }
    unsigned satelliteIndex() const { return layout::satelliteIndex.get(w); }
    bool isVacant() const { return layout::transponderVacant.get(w) != 0; }
    DeliverySystem deliverySystem() const {
        return static_cast<DeliverySystem>(layout::deliverySystem.get(w));
    }
    // Terrestrial and cable transponders have no satellite; 3 counts as satellite.
    bool isTerrestrialOrCable() const {
        auto d = deliverySystem();
        return d == DeliverySystem::Terrestrial || d == DeliverySystem::Cable;
    }
    unsigned modulationCode() const { return layout::modulationCode.get(w); }
    unsigned networkId() const { return layout::networkId.get(w); }
    unsigned transportStreamId() const { return layout::transportStreamId.get(w); }
    void setFrequency(unsigned v) { layout::frequency.set(w, v); }
    void setPolarisation(unsigned v) { layout::polarisation.set(w, v); }
    void setSymbolRate(unsigned v) { layout::symbolRate.set(w, v); }
    void setSatelliteIndex(unsigned v) { layout::satelliteIndex.set(w, v); }
    void setVacant(bool v) { layout::transponderVacant.set(w, v ? 1u : 0u); }
    void setDeliverySystem(DeliverySystem d) {
        layout::deliverySystem.set(w, static_cast<unsigned>(d));
    }
    void setModulationCode(unsigned v) { layout::modulationCode.set(w, v); }
    void setNetworkId(unsigned v) { layout::networkId.set(w, v); }
    void setTransportStreamId(unsigned v) { layout::transportStreamId.set(w, v); }
    bool operator==(const TransponderRecord&) const = default;
};

// One satellite: 30 words, 60 bytes in memory and old-format files, 40 packed.
struct SatelliteRecord {
    static constexpr std::size_t kWords = 30;
    static constexpr std::size_t kBytes = 60;
    static constexpr std::size_t kPackedBytes = 40;

    std::array<std::uint16_t, kWords> w{};

    const std::uint16_t* name() const { return w.data() + layout::satelliteNameWord; }
    std::uint16_t* name() { return w.data() + layout::satelliteNameWord; }
    unsigned position() const { return layout::position.get(w); }
    bool isVacant() const { return layout::satelliteVacant.get(w) != 0; }
    void setPosition(unsigned v) { layout::position.set(w, v); }
    void setVacant(bool v) { layout::satelliteVacant.set(w, v ? 1u : 0u); }
    std::uint16_t reservedWord() const { return w[layout::satelliteReservedWord]; }
    bool operator==(const SatelliteRecord&) const = default;
};

} // namespace cf
