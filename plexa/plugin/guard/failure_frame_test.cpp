/*
 * Checks the guard from outside: what it answers after a failure, what it passes through
 * otherwise, and what lands on standard error. Output is captured around the calls, and the stack
 * is tested only for being there, since its text varies from build to build.
 */
#include "plexa/plugin/guard/failure_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace plexa::plugin {
namespace {

struct NotAStdException {};

// The message is the fixed head, the value, a stack of at least one frame
// and a closing line feed.
void expectPanicMessage(const std::string& logged, const std::string& entryPoint, const std::string& value) {
  const std::string head = "plexa: panic in " + entryPoint + ": " + value + "\n";
  // Searching backwards from position 0 can match only there, which makes this a prefix test.
  ASSERT_EQ(logged.rfind(head, 0), 0u) << logged;
  ASSERT_GT(logged.size(), head.size() + 1) << "no stack in: " << logged;
  EXPECT_EQ(logged.back(), '\n');
  EXPECT_NE(logged[head.size()], '\n') << "empty stack";
  // Starting at 1 skips the message's own head, so a hit means a second message.
  EXPECT_EQ(logged.find("plexa: panic", 1), std::string::npos) << "logged twice";
}

TEST(FailureFrame, LogsTheEntryPointTheValueAndTheStack) {
  ::testing::internal::CaptureStderr();
  logPanic("GoAudioProcess", "boom");
  expectPanicMessage(::testing::internal::GetCapturedStderr(), "GoAudioProcess", "boom");
}

TEST(FailureFrame, ZeroValueAnswersAfterAFailure) {
  ::testing::internal::CaptureStderr();
  // The return types are spelled out because a lambda that only throws would deduce void and leave
  // no answer to compare.
  EXPECT_EQ(recoverPanic("GoCountClasses", []() -> int32_t { throw std::runtime_error("count"); }), 0);
  EXPECT_EQ(recoverPanic("GoAudioGetTailSamples", []() -> uint32_t { throw std::runtime_error("tail"); }), 0u);
  EXPECT_EQ(recoverPanic("GoEditControllerGetParamNormalized", []() -> double { throw std::runtime_error("v"); }),
            0.0);
  EXPECT_EQ(recoverPanic("GoCreateInstance", []() -> void* { throw std::bad_alloc(); }), nullptr);
  bool ran = false;
  // Deduced as void, so this one takes the path of recoverPanic() that has no value to return.
  recoverPanic("GoReleaseComponent", [&] {
    ran = true;
    throw NotAStdException{};
  });
  std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ran);
  // The five messages share one capture with stacks between them, hence a search for each line.
  // The bad_alloc line relies on the text the standard library gives what().
  for (const char* line : {"plexa: panic in GoCountClasses: count\n", "plexa: panic in GoAudioGetTailSamples: tail\n",
                           "plexa: panic in GoEditControllerGetParamNormalized: v\n",
                           "plexa: panic in GoCreateInstance: std::bad_alloc\n",
                           "plexa: panic in GoReleaseComponent: unknown failure\n"}) {
    EXPECT_NE(logged.find(line), std::string::npos) << line;
  }
}

TEST(FailureFrame, ResultCodeAnswersFalseAfterAFailure) {
  ::testing::internal::CaptureStderr();
  int32_t r = recoverPanicResult("GoComponentSetActive", []() -> int32_t { throw std::logic_error("active"); });
  std::string logged = ::testing::internal::GetCapturedStderr();
  // recoverPanic() would answer 0 for this same body; the result-code variant must not.
  EXPECT_EQ(r, 1);
  expectPanicMessage(logged, "GoComponentSetActive", "active");
}

TEST(FailureFrame, AnswersPassThroughWithoutAFailure) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(recoverPanic("a", [] { return int32_t{7}; }), 7);
  EXPECT_EQ(recoverPanic("b", [] { return 0.25; }), 0.25);
  EXPECT_EQ(recoverPanicResult("c", [] { return int32_t{0}; }), 0);
  // A code other than 0 and 1 must come back unchanged.
  EXPECT_EQ(recoverPanicResult("d", [] { return int32_t{2}; }), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace plexa::plugin
