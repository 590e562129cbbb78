// Without a host run loop an editor's timers tick on the fallback run
// loop's thread, and a tick may ask for a resize through the view's frame
// while the host swaps or drops that frame on its own thread.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plexa/plugin/cbridge/view_object.h"

namespace plexa::plugin::cbridge {
namespace {

// A host frame on the heap that frees itself with its last reference.
struct HeapFrame {
  abi::IPlugFrame iface{&kTable};
  std::atomic<int32_t> refs{1};
  std::atomic<int32_t> resizes{0};

  static HeapFrame* of(void* self) { return static_cast<HeapFrame*>(self); }
  static abi::tresult query(void*, const abi::TUID, void** obj) {
    if (obj != nullptr) *obj = nullptr;
    return abi::kNoInterface;
  }
  static uint32_t addRef(void* self) { return static_cast<uint32_t>(of(self)->refs.fetch_add(1) + 1); }
  static uint32_t release(void* self) {
    int32_t left = of(self)->refs.fetch_sub(1) - 1;
    if (left == 0) delete of(self);
    return static_cast<uint32_t>(left);
  }
  static abi::tresult resizeView(void* self, abi::IPlugView*, abi::ViewRect*) {
    of(self)->resizes.fetch_add(1);
    return abi::kResultOk;
  }
  static constexpr abi::IPlugFrameVtbl kTable = {{query, addRef, release}, resizeView};
};

TEST(ViewFrameRace, ResizeRequestsWhileTheHostSwapsTheFrame) {
  // Only the count and the frame of the view take part; the count never
  // reaches 0, so the view is never destroyed here.
  ViewObject view{};
  view.count.store(1);
  std::atomic<bool> done{false};
  std::thread requester([&] {
    abi::ViewRect rect{0, 0, 100, 100};
    while (!done.load()) (void)requestPlugViewResize(&view, &rect);
  });
  for (int round = 0; round < 20000; ++round) {
    auto* frame = new HeapFrame;
    ASSERT_EQ(view_set_frame(&view, &frame->iface), abi::kResultOk);
    HeapFrame::release(frame);  // the view now holds the only reference
    ASSERT_EQ(view_set_frame(&view, nullptr), abi::kResultOk);  // frees it, unless a request still holds it
  }
  done.store(true);
  requester.join();
  EXPECT_EQ(view.count.load(), 1);
  EXPECT_EQ(view.frame.load(), nullptr);
}

}  // namespace
}  // namespace plexa::plugin::cbridge
