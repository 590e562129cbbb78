#pragma once
// Read-only constants that several vector families share: the inverse
// scales 1/4 .. 1/32768 (exact powers of two), one, the lone sign bits and
// four 16-byte sign masks that negate the real or the imaginary parts of a
// 128-bit vector of complex elements when XOR-ed into it. Plain data, fixed
// when the library is built, usable from baseline and vector code alike;
// the masks are 16-byte aligned so they can be read as whole vectors.
//
// Sizes without an entry (65536, or a double-precision 1) compute their
// factor where they need it.

#include <cstdint>

namespace tessel::amd64 {

inline constexpr float one32 = 1.0f;

inline constexpr float quarter32 = 0x1p-2f;
inline constexpr float eighth32 = 0x1p-3f;
inline constexpr float sixteenth32 = 0x1p-4f;
inline constexpr float thirtySecond32 = 0x1p-5f;
inline constexpr float sixtyFourth32 = 0x1p-6f;
inline constexpr float oneTwentyEighth32 = 0x1p-7f;
inline constexpr float twoFiftySixth32 = 0x1p-8f;
inline constexpr float fiveHundredTwelfth32 = 0x1p-9f;
inline constexpr float oneThousandTwentyFourth32 = 0x1p-10f;
inline constexpr float twoThousandFortyEighth32 = 0x1p-11f;
inline constexpr float oneFourThousandNinetySixth32 = 0x1p-12f;
inline constexpr float eightThousandOneHundredThirtySecond32 = 0x1p-13f;
inline constexpr float oneSixteenThousandThreeHundredEightyFourth32 = 0x1p-14f;
inline constexpr float oneThirtyTwoThousandSevenHundredSixtyEighth32 = 0x1p-15f;

inline constexpr double quarter64 = 0x1p-2;
inline constexpr double eighth64 = 0x1p-3;
inline constexpr double sixteenth64 = 0x1p-4;
inline constexpr double thirtySecond64 = 0x1p-5;
inline constexpr double sixtyFourth64 = 0x1p-6;
inline constexpr double oneTwentyEighth64 = 0x1p-7;
inline constexpr double twoFiftySixth64 = 0x1p-8;
inline constexpr double fiveHundredTwelfth64 = 0x1p-9;
inline constexpr double oneThousandTwentyFourth64 = 0x1p-10;
inline constexpr double twoThousandFortyEighth64 = 0x1p-11;
inline constexpr double oneFourThousandNinetySixth64 = 0x1p-12;
inline constexpr double eightThousandOneHundredThirtySecond64 = 0x1p-13;
inline constexpr double oneSixteenThousandThreeHundredEightyFourth64 = 0x1p-14;
inline constexpr double oneThirtyTwoThousandSevenHundredSixtyEighth64 = 0x1p-15;

// -0.0: the sign bit alone.
inline constexpr float signbit32 = -0.0f;
inline constexpr double signbit64 = -0.0;

inline constexpr std::uint32_t kSign32 = 0x80000000u;
inline constexpr std::uint64_t kSign64 = 0x8000000000000000u;

// Lanes low to high. Lo: the real parts; Hi: the imaginary parts.
alignas(16) inline constexpr std::uint32_t maskNegLoPS[4] = {kSign32, 0, kSign32, 0};
alignas(16) inline constexpr std::uint32_t maskNegHiPS[4] = {0, kSign32, 0, kSign32};
alignas(16) inline constexpr std::uint64_t maskNegLoPD[2] = {kSign64, 0};
alignas(16) inline constexpr std::uint64_t maskNegHiPD[2] = {0, kSign64};

}  // namespace tessel::amd64
