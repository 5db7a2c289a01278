#pragma once
#include <array>
#include <cstdint>

#include "gs/GsPart.h"

namespace gsod::od {

// Where the OD1/OD2 type's settings live in the effect block (40 03 xx),
// straight from the module's parameter map, so tests do not lean on the
// description they check.
inline constexpr std::uint8_t Od1Select = 0x03;
inline constexpr std::uint8_t Od1Drive = 0x04;
inline constexpr std::uint8_t Od1Amp = 0x05;
inline constexpr std::uint8_t Od1AmpSwitch = 0x06;
inline constexpr std::uint8_t Od2Select = 0x08;
inline constexpr std::uint8_t Od2Drive = 0x09;
inline constexpr std::uint8_t Od2Amp = 0x0A;
inline constexpr std::uint8_t Od2AmpSwitch = 0x0B;
inline constexpr std::uint8_t Od1Pan = 0x12;
inline constexpr std::uint8_t Od1Level = 0x13;
inline constexpr std::uint8_t Od2Pan = 0x14;
inline constexpr std::uint8_t Od2Level = 0x15;
inline constexpr std::uint8_t Level = 0x16;
inline constexpr std::uint8_t ToReverb = 0x17;
inline constexpr std::uint8_t ToChorus = 0x18;
inline constexpr std::uint8_t ToDelay = 0x19;
inline constexpr std::uint8_t ControlSource1 = 0x1B;
inline constexpr std::uint8_t ControlDepth1 = 0x1C;
inline constexpr std::uint8_t ControlSource2 = 0x1D;
inline constexpr std::uint8_t ControlDepth2 = 0x1E;
inline constexpr std::uint8_t SendEq = 0x1F;

// The window's sixteen rows, in the window's order (OD1, OD2, then Level
// and the sends).
inline constexpr std::array<std::uint8_t, 16> kRows{
    Od1Select, Od1Drive, Od1Amp, Od1AmpSwitch, Od1Pan, Od1Level,
    Od2Select, Od2Drive, Od2Amp, Od2AmpSwitch, Od2Pan, Od2Level,
    Level,     ToReverb, ToChorus, ToDelay};

// The same rows sorted by address, as sends and files order them.
inline constexpr std::array<std::uint8_t, 16> kRowsByAddress{
    Od1Select, Od1Drive, Od1Amp, Od1AmpSwitch, Od2Select, Od2Drive, Od2Amp, Od2AmpSwitch,
    Od1Pan,    Od1Level, Od2Pan, Od2Level,     Level,     ToReverb, ToChorus, ToDelay};

inline constexpr GsPart kPart1{1};

}  // namespace gsod::od
