/*
 * Pins the window table down to the last bit. Finite figures are turned into their shortest text
 * and compared with expected strings, while the NaN entry is compared by its bit pattern. Further
 * tests fix the key order, the keys that must not be found, and how two windows' gains relate to
 * the fractions they come from.
 */
#include "dsp/window/metadata.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace dsp::window {
namespace {

// Shortest text that reads back as `v`, from the standard library rather than
// our own formatting.
std::string shortest(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc{});
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  return std::string(buf, end);
}

// Figures are kept as text because two different finite doubles never share a shortest text, so an
// error in the last bit shows up as a different string.
struct Expected {
  Type type;
  const char* name;
  const char* enbw;
  const char* sidelobe;
  const char* gain;
  const char* gainSquared;
};

constexpr Expected kFinite[] = {
    {0, "Rectangular", "1", "-13.3", "1", "1"},
    {1, "Hann", "1.5", "-31.5", "0.5", "0.25"},
    {2, "Hamming", "1.363", "-42.7", "0.54", "0.2916"},
    {3, "Blackman", "1.727", "-58.1", "0.42", "0.1764"},
    {4, "Blackman-Harris 4T", "2.004", "-92", "0.35875", "0.1287015625"},
    {5, "FlatTop", "3.77", "-93", "0.21557895", "0.046474285619102496"},
    {6, "Kaiser", "1.7218", "-63.24", "0.420698", "0.176986807204"},
    {7, "Tukey", "1.2225", "-15.12", "0.749817", "0.562225535489"},
    {8, "Triangle", "1.333", "-26.5", "0.5", "0.25"},
    {9, "Cosine", "1.233", "-23", "0.6366197723675814", "0.4052847345693511"},
    {10, "Welch", "1.2", "-21.3", "0.6666666666666666", "0.4444444444444444"},
    {11, "Lanczos", "1.2994", "-26.41", "0.589346", "0.347328712516"},
    {12, "Gauss", "1.6719", "-54.7", "0.424305", "0.180034732025"},
    {13, "Exact Blackman", "1.693", "-68.2", "0.42659", "0.1819780281"},
    {14, "Blackman-Harris 3T", "1.708", "-70.9", "0.42323", "0.1791236329"},
    {15, "Blackman-Nuttall", "1.976", "-98.2", "0.3635819", "0.13219279958161"},
    {16, "Nuttall CTD", "1.976", "-98.1", "0.355768", "0.126570879824"},
    {17, "Nuttall CFD", "2.021", "-93.3", "0.338946", "0.114885391716"},
};

TEST(WindowMetadata, FiniteEntriesHoldTheirFiguresExactly) {
  for (const Expected& e : kFinite) {
    SCOPED_TRACE(e.name);
    const Metadata* m = findMetadata(e.type);
    // ASSERT ends the test here, so the lines below never follow a null pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name, e.name);
    EXPECT_EQ(shortest(m->ENBW), e.enbw);
    EXPECT_EQ(shortest(m->HighestSidelobe), e.sidelobe);
    EXPECT_EQ(shortest(m->CoherentGain), e.gain);
    EXPECT_EQ(shortest(m->CoherentGainSquared), e.gainSquared);
  }
}

TEST(WindowMetadata, TableHoldsNineteenEntriesInKeyOrder) {
  // Checked first and fatally, because the last line reads index 18.
  ASSERT_EQ(metadataByType.size(), 19u);
  for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(metadataByType[i].type, static_cast<Type>(i));
  EXPECT_EQ(metadataByType[18].type, 32);
}

TEST(WindowMetadata, UnknownKeysFindNothing) {
  for (Type t = 18; t <= 31; ++t) EXPECT_EQ(findMetadata(t), nullptr) << t;
  // A lookup that kept only the low five bits of a key would take 33 for 1, and 64 and -32 for 0.
  for (Type t : {-1, 33, 64, -32}) EXPECT_EQ(findMetadata(t), nullptr) << t;
}

TEST(WindowMetadata, FreeCosineCarriesTheQuietNaNWithPayloadOne) {
  const Metadata* m = findMetadata(32);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Name, "Free Cosine");
  for (double v : {m->ENBW, m->HighestSidelobe, m->CoherentGain, m->CoherentGainSquared}) {
    EXPECT_TRUE(std::isnan(v));
    // A NaN is unequal even to itself, so only the bits can show that the payload survived.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), 0x7FF8000000000001u);
  }
}

TEST(WindowMetadata, CosineAndWelchGainsAreTheNearestValuesOfTheirFractions) {
  const Metadata* cosine = findMetadata(9);
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine->CoherentGain, 2 / std::numbers::pi);
  // The stored square is 4/pi^2 itself, one step below (2/pi)^2 in 64-bit.
  const long double fourOverPiSquared = 4.0L / (std::numbers::pi_v<long double> * std::numbers::pi_v<long double>);
  EXPECT_EQ(cosine->CoherentGainSquared, static_cast<double>(fourOverPiSquared));
  const double gain = cosine->CoherentGain;
  // The stored square must stay a literal of its own: computing it as gain * gain would change the
  // last bit.
  EXPECT_NE(cosine->CoherentGainSquared, gain * gain);
  // The value lies below 1.0, so nextafter steps up to the next larger double; equality means the
  // two differ by exactly one step.
  EXPECT_EQ(std::nextafter(cosine->CoherentGainSquared, 1.0), gain * gain);

  const Metadata* welch = findMetadata(10);
  ASSERT_NE(welch, nullptr);
  EXPECT_EQ(welch->CoherentGain, 2.0 / 3.0);
  EXPECT_EQ(welch->CoherentGainSquared, 4.0 / 9.0);
}

}  // namespace
}  // namespace dsp::window
