/*
 * Checks the argument tests and the work-buffer choice on plain arrays, without running a vector
 * instruction. Two table-driven tests build arrays of the listed lengths, wrap them in spans and
 * compare the answers with the row's expectation. A third compares start addresses to see which
 * buffer is chosen.
 */
#include "tessel/internal/asm/amd64/codelet_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tessel/internal/fftypes/fftypes.h"

namespace tessel::amd64 {
namespace {

using C = Complex64;

// View lengths of one call; n = 16 throughout.
struct Views {
  // Counts of elements, in the order the rows list them.
  std::int64_t dst, src, twiddle, scratch, table;
};

// Owns the storage that the spans point into, so it must outlive them; each row makes a fresh one.
struct Arrays {
  std::vector<C> dst, src, twiddle, scratch;
  std::vector<std::int64_t> table;
  explicit Arrays(const Views& v)
      : dst(static_cast<std::size_t>(v.dst)),
        src(static_cast<std::size_t>(v.src)),
        twiddle(static_cast<std::size_t>(v.twiddle)),
        scratch(static_cast<std::size_t>(v.scratch)),
        table(static_cast<std::size_t>(v.table)) {}
};

TEST(CodeletFrame, ArgumentPatternsAcceptAndRefuseByTheirRules) {
  // Most refusals miss by one element. With 16 source elements the generic shape needs 16 + 4 = 20
  // twiddles and 16 / 4 = 4 groups, so 19 twiddles or 3 groups fail. The row of 8 meets both sums
  // (12 and 2) and fails on the minimum size alone. The row of 17 shows that the generic pattern
  // does not ask for a power of two.
  struct Row {
    Views views;
    bool exactSource, sourceOnly, withTable, generic;
  };
  // generic: radix-4 shape (minimum 16, four spare twiddles, n/4 groups);
  // the table column stands for the group-index table there.
  const Row rows[] = {
      {{16, 16, 16, 16, 16}, true, true, true, false},    {{16, 16, 20, 16, 4}, true, true, false, true},
      {{17, 16, 20, 17, 16}, true, true, true, true},     {{15, 16, 20, 16, 16}, false, true, false, false},
      {{16, 15, 20, 16, 16}, false, false, false, false}, {{17, 17, 21, 17, 4}, false, false, false, true},
      {{16, 16, 15, 16, 16}, false, true, false, false},  {{16, 16, 19, 16, 16}, true, true, true, false},
      {{16, 16, 20, 15, 16}, false, true, false, false},  {{16, 16, 20, 16, 3}, true, true, false, false},
      {{8, 8, 12, 8, 2}, false, false, false, false},
  };
  for (const Row& r : rows) {
    Arrays a(r.views);
    // The span types are spelled out because template deduction does not convert a vector, or a
    // span of C, to a span of const C.
    const std::span<C> dst(a.dst), scratch(a.scratch);
    const std::span<const C> src(a.src), twiddle(a.twiddle);
    const std::span<const std::int64_t> table(a.table);
    const auto& v = r.views;
    SCOPED_TRACE(::testing::Message() << v.dst << " " << v.src << " " << v.twiddle << " " << v.scratch << " "
                                      << v.table);
    EXPECT_EQ(acceptsExactSource(dst, src, twiddle, scratch, 16), r.exactSource);
    EXPECT_EQ(acceptsSourceOnly(src, 16), r.sourceOnly);
    EXPECT_EQ(acceptsExactSourceWithTable(dst, src, twiddle, scratch, table, 16), r.withTable);
    EXPECT_EQ(acceptsGeneric(dst, src, twiddle, scratch, table, GenericShape{16, 4, 4}), r.generic);
  }
}

TEST(CodeletFrame, Radix2GenericPattern) {
  // Row {0, 1, 1, 1, 1} shows that the length tests come before the one-element copy. Size 2 is a
  // power of two but below 16; 48 is large enough, but 48 & 47 is 32, not zero. The last row takes
  // n = 32 from src and accepts longer views.
  struct Row {
    Views views;
    Radix2Arguments want;
  };
  const Row rows[] = {
      {{0, 0, 0, 0, 0}, Radix2Arguments::Done},        {{1, 1, 1, 1, 1}, Radix2Arguments::CopyOne},
      {{0, 1, 1, 1, 1}, Radix2Arguments::Refuse},      {{2, 2, 2, 2, 2}, Radix2Arguments::Refuse},
      {{15, 15, 15, 15, 15}, Radix2Arguments::Refuse}, {{16, 16, 16, 16, 16}, Radix2Arguments::Run},
      {{16, 16, 16, 16, 15}, Radix2Arguments::Refuse}, {{48, 48, 48, 48, 48}, Radix2Arguments::Refuse},
      {{64, 32, 32, 40, 32}, Radix2Arguments::Run},
  };
  for (const Row& r : rows) {
    Arrays a(r.views);
    EXPECT_EQ(radix2GenericArguments(std::span<C>(a.dst), std::span<const C>(a.src), std::span<const C>(a.twiddle),
                                     std::span<C>(a.scratch), std::span<const std::int64_t>(a.table)),
              r.want)
        << r.views.src;
  }
}

// Only addresses are compared. The second case shares 15 elements with its source, yet dst is
// still chosen because it starts one element later.
TEST(CodeletFrame, WorkBufferIsScratchOnlyForTheSameStartAddress) {
  std::vector<C> buffer(32), scratch(16);
  const std::span<C> all(buffer);
  EXPECT_EQ(workBuffer(all.first(16), std::span<const C>(all.first(16)), std::span<C>(scratch)).data(), scratch.data());
  // Overlapping but not the same start: not recognised as in place.
  EXPECT_EQ(workBuffer(all.subspan(1, 16), std::span<const C>(all.first(16)), std::span<C>(scratch)).data(),
            buffer.data() + 1);
}

}  // namespace
}  // namespace tessel::amd64
