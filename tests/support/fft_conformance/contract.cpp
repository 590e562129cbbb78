// The contract checks: refusals that leave every byte alone, views longer
// than the stated lengths, and twiddle entries a codelet never reads.

#include <array>
#include <limits>

#include "tests/support/fft_conformance/conformance.h"
#include "tests/support/fft_conformance/detail.h"

namespace tessel::conformance {
namespace {

using detail::Describe;
using detail::FirstChanged;

// Elements past the stated lengths in the call with longer views.
constexpr std::int64_t kPadding = 8;

// kViews below must list each enumerator, since RefusesShortViews walks that array and a view left
// out of it would never be shortened.
enum class View { Dst, Src, Twiddle, Scratch };
constexpr std::array kViews = {View::Dst, View::Src, View::Twiddle, View::Scratch};
const char* Name(View v) {
  switch (v) {
    case View::Dst: return "dst";
    case View::Src: return "src";
    case View::Twiddle: return "twiddle";
    case View::Scratch: return "scratch";
  }
  // Reached only for a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new view has no name.
  return "";
}

// The arrays of one call, each at least as long as its view.
template <typename C>
struct Views {
  std::vector<C> dst, src, twiddle, scratch;
  // Kept apart from the vector sizes so that a view can be shorter than its array: the element cut
  // off still exists, and a write to it can be found by comparing the vectors.
  std::int64_t dstLength, srcLength, twiddleLength, scratchLength;

  // Cuts each vector to its length and calls the subject. Each length must lie between 0 and the
  // size of its vector, because first() has undefined behaviour outside that range.
  bool Call(const Subject<C>& s) {
    return s.fn(std::span<C>(dst).first(dstLength), std::span<const C>(src).first(srcLength),
                std::span<const C>(twiddle).first(twiddleLength), std::span<C>(scratch).first(scratchLength));
  }
};

// dst and scratch canary-filled at the stated lengths plus `padding`.
template <typename C>
Views<C> Stated(const Subject<C>& s, std::int64_t padding) {
  // A stated length of 0 stands for n, for dst and scratch alike. With n = 8, dstLength = 0 and
  // padding = 8, dst gets 16 elements while its view length stays 8.
  const auto dstLength = detail::DstLength(s.n, s.dstLength);
  const auto scratchLength = detail::DstLength(s.n, s.scratchLength);
  auto twiddle = detail::TwiddleOf(s);
  // Taken before the table is moved into the result, because the moved-from vector can no longer
  // be relied on for its size.
  const auto twiddleLength = static_cast<std::int64_t>(twiddle.size());
  return {std::vector<C>(dstLength + padding, detail::Canary<C>()), RandomInput<C>(s.n, 2), std::move(twiddle),
          std::vector<C>(scratchLength + padding, detail::Canary<C>()),
          dstLength, s.n, twiddleLength, scratchLength};
}

// The first element of `name` that differs from before, as a failure.
template <typename C>
::testing::AssertionResult Unchanged(const Subject<C>& s, const char* name, std::span<const C> now,
                                     std::span<const C> before, std::size_t offset, const std::string& when) {
  // The comparison is on bytes, so untouched NaN canaries count as equal. The index found is
  // relative to the subspan: offset 8 and *i = 2 are reported as element 10 of the whole array.
  if (const auto i = FirstChanged<C>(now.subspan(offset), before.subspan(offset))) {
    return ::testing::AssertionFailure() << Describe(s) << ": wrote " << name << "[" << offset + *i << "] " << when;
  }
  return ::testing::AssertionSuccess();
}

// src and twiddle are read only, whatever the call's outcome.
template <typename C>
::testing::AssertionResult ReadOnlyKept(const Subject<C>& s, const Views<C>& now, const Views<C>& before,
                                        const std::string& when) {
  if (auto r = Unchanged<C>(s, "src", now.src, before.src, 0, when); !r) return r;
  return Unchanged<C>(s, "twiddle", now.twiddle, before.twiddle, 0, when);
}

// Shortens one view at a time by one element and leaves the other three at their stated lengths,
// so a refusal can be put down to that view. The arrays are built anew for each round, and the
// first failure ends the check.
template <typename C>
::testing::AssertionResult RefusesShortViews(const Subject<C>& s) {
  for (const View v : kViews) {
    auto views = Stated(s, 0);
    // A reference into views, so the decrement below changes the length that Call uses. With n = 8
    // and no stated dst length, the dst round passes 7 elements.
    std::int64_t& length = v == View::Dst       ? views.dstLength
                           : v == View::Src     ? views.srcLength
                           : v == View::Twiddle ? views.twiddleLength
                                                : views.scratchLength;
    length -= 1;
    // Copied after the length is changed and before the call, so that the only differences left to
    // find are the subject's writes.
    const auto before = views;
    const std::string when = std::string("before refusing a ") + Name(v) + " of " + std::to_string(length);
    if (views.Call(s)) {
      return ::testing::AssertionFailure() << Describe(s) << ": accepted a " << Name(v) << " of " << length
                                           << " elements, one short";
    }
    // Compares the whole vector from offset 0, including the element just outside a shortened dst
    // view.
    if (auto r = Unchanged<C>(s, "dst", views.dst, before.dst, 0, when); !r) return r;
    if (auto r = ReadOnlyKept(s, views, before, when); !r) return r;
  }
  // Only subjects that demand an exact src length must also refuse a longer one; for the others
  // IgnoresPastStatedLengths checks that the longer src is accepted.
  if (s.srcExactLength) {
    auto views = Stated(s, 0);
    // The vector has to grow together with srcLength, or the view would reach past its end. The
    // extra element is an ordinary input value, so the length alone is the reason to refuse.
    views.src.push_back(views.src.front());
    views.srcLength += 1;
    const auto before = views;
    if (views.Call(s)) {
      return ::testing::AssertionFailure() << Describe(s) << ": accepted a src of " << views.srcLength
                                           << " elements, one long";
    }
    const std::string when = "before refusing a src one element long";
    if (auto r = Unchanged<C>(s, "dst", views.dst, before.dst, 0, when); !r) return r;
    if (auto r = ReadOnlyKept(s, views, before, when); !r) return r;
  }
  return ::testing::AssertionSuccess();
}

// Views longer than stated, canaries past the stated lengths (NaN past n in
// src as well, unless src must be exact): the same result, no canary touched.
template <typename C>
::testing::AssertionResult IgnoresPastStatedLengths(const Subject<C>& s) {
  auto views = Stated(s, kPadding);
  std::vector<C> want;
  // The expected result comes from a separate call whose dst and scratch are allocated by
  // Transform at exactly the stated lengths; views.dst and views.scratch keep their canaries for
  // the second call.
  if (!detail::Transform<C>(s, views.src, views.twiddle, want)) {
    return ::testing::AssertionFailure() << Describe(s) << ": refused the views at their stated lengths";
  }
  if (!s.srcExactLength) {
    // If the subject reads these elements into its arithmetic, the NaN carries into the bins and
    // the comparison with want fails.
    views.src.resize(views.src.size() + kPadding, detail::Canary<C>());
    views.srcLength += kPadding;
  }
  // The vectors already hold the padding from Stated, so raising the lengths only lets the views
  // cover it.
  views.dstLength += kPadding;
  views.scratchLength += kPadding;
  // Must follow the resize of src, since FirstChanged stops at the shorter span and would pass
  // over the added elements.
  const auto before = views;
  if (!views.Call(s)) {
    return ::testing::AssertionFailure() << Describe(s) << ": refused dst and scratch " << kPadding
                                         << " elements longer than stated"
                                         << (s.srcExactLength ? "" : " (and src as long)");
  }
  const std::string when = "past its stated length";
  // Subtracting the padding gives back the stated length: 16 - 8 = 8 leaves dst[0..7] free to
  // change and compares dst[8..15]. Scratch is treated the same way, as its stated part is the
  // subject's to overwrite.
  if (auto r = Unchanged<C>(s, "dst", views.dst, before.dst, views.dstLength - kPadding, when); !r) return r;
  if (auto r = Unchanged<C>(s, "scratch", views.scratch, before.scratch, views.scratchLength - kPadding, when); !r) {
    return r;
  }
  // The empty text leaves a trailing space in the message, so the appended words complete it as
  // "wrote src[3] (read only)".
  if (auto r = ReadOnlyKept(s, views, before, ""); !r) return r << "(read only)";
  // Only the n bins are compared, as dst may be stated longer than n. They must agree bit for bit,
  // so even 0 and -0 count as different.
  if (const auto i = FirstChanged<C>(std::span<const C>(views.dst).first(s.n), want)) {
    return ::testing::AssertionFailure() << Describe(s) << ": bin " << *i
                                         << " differs with views longer than stated";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

template <typename C>
::testing::AssertionResult KeepsContract(const Subject<C>& s) {
  // A subject that fails to refuse short views is reported for that alone; the longer views are
  // not tried.
  if (auto r = RefusesShortViews(s); !r) return r;
  return IgnoresPastStatedLengths(s);
}

// Runs the same input twice, with the plain table and with NaN in the entries listed as unread. A
// listed entry that does enter a product spreads NaN into the bins it feeds. With an empty list
// the two tables are equal, and the check only asks that two calls agree.
template <typename C>
::testing::AssertionResult IgnoresUnreadTwiddles(const Subject<C>& s) {
  const auto x = RandomInput<C>(s.n);
  const auto twiddle = detail::TwiddleOf(s);
  auto poisoned = twiddle;
  for (const std::int64_t k : s.unreadTwiddles) {
    // The indices come from the subject and are checked before the write below, which has no
    // bounds check of its own.
    if (k < 0 || k >= static_cast<std::int64_t>(poisoned.size())) {
      return ::testing::AssertionFailure() << Describe(s) << ": unread twiddle " << k << " is outside the table of "
                                           << poisoned.size();
    }
    const auto nan = std::numeric_limits<RealOfT<C>>::quiet_NaN();
    poisoned[k] = {nan, nan};
  }
  std::vector<C> want, got;
  if (!detail::Transform<C>(s, x, twiddle, want) || !detail::Transform<C>(s, x, poisoned, got)) {
    return ::testing::AssertionFailure() << Describe(s) << ": refused random input";
  }
  if (const auto i = FirstChanged<C>(got, want)) {
    return ::testing::AssertionFailure() << Describe(s) << ": bin " << *i << " is " << detail::Format(detail::Widen(got[*i]))
                                         << " with NaN in the unread twiddle entries, "
                                         << detail::Format(detail::Widen(want[*i])) << " without";
  }
  return ::testing::AssertionSuccess();
}

// Runs every check even after one has failed, so that a single report shows all the failures of a
// subject.
template <typename C>
::testing::AssertionResult Conforms(const Subject<C>& s) {
  // A braced list is evaluated from left to right, so the checks run, and their messages appear,
  // in the order written here.
  const ::testing::AssertionResult checks[] = {Accurate(s), ImpulseExact(s), InPlaceMatches(s), KeepsContract(s),
                                               IgnoresUnreadTwiddles(s)};
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (const auto& check : checks) {
    if (check) continue;
    // Only the first failing check replaces the success value; doing so again would drop the
    // messages already gathered.
    if (result) result = ::testing::AssertionFailure();
    result << check.message() << "\n";
  }
  return result;
}

#define TESSEL_CONFORMANCE_INSTANTIATE(C)                                       \
  template ::testing::AssertionResult KeepsContract(const Subject<C>&);         \
  template ::testing::AssertionResult IgnoresUnreadTwiddles(const Subject<C>&); \
  template ::testing::AssertionResult Conforms(const Subject<C>&);
// The templates are defined in this source file, so other translation units can link only against
// the element types instantiated here.
TESSEL_CONFORMANCE_INSTANTIATE(Complex64)
TESSEL_CONFORMANCE_INSTANTIATE(Complex128)
#undef TESSEL_CONFORMANCE_INSTANTIATE

}  // namespace tessel::conformance
