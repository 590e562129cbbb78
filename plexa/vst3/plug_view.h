/*
 * Describes the binary layout of the interfaces between a plug-in's editor and its host. Each
 * interface is a struct whose only field points to a table of functions, and each table begins
 * with the FUnknownVtbl entries, so reference counting and interface queries work alike on all of
 * them. Calls run both ways: the host drives the view, while the view can ask its frame for a new
 * size and hand handler objects to the run loop, which calls them back.
 */
#pragma once
// The editor's interfaces: IPlugView with content scaling, the host's
// IPlugFrame, and the Linux run loop with its timer and event handlers.

#include <cstddef>
#include <cstdint>

#include "plexa/vst3/funknown.h"

namespace plexa::vst3::abi {

inline constexpr char kPlatformTypeX11EmbedWindowID[] = "X11EmbedWindowID";

struct ViewRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
// The rectangle crosses the binary boundary by pointer, so its size and offsets are pinned here.
static_assert(sizeof(ViewRect) == 16);
static_assert(offsetof(ViewRect, left) == 0);
static_assert(offsetof(ViewRect, top) == 4);
static_assert(offsetof(ViewRect, right) == 8);
static_assert(offsetof(ViewRect, bottom) == 12);

// Declared early because setFrame takes a pointer to it, while IPlugFrame's own table needs
// IPlugView first.
struct IPlugFrame;

struct IPlugViewVtbl {
  FUnknownVtbl unknown;
  tresult (*isPlatformTypeSupported)(void* self, FIDString type);
  tresult (*attached)(void* self, void* parent, FIDString type);
  tresult (*removed)(void* self);
  tresult (*onWheel)(void* self, float distance);
  tresult (*onKeyDown)(void* self, char16_t key, int16_t keyCode, int16_t modifiers);
  tresult (*onKeyUp)(void* self, char16_t key, int16_t keyCode, int16_t modifiers);
  tresult (*getSize)(void* self, ViewRect* size);
  tresult (*onSize)(void* self, ViewRect* newSize);
  tresult (*onFocus)(void* self, TBool state);
  tresult (*setFrame)(void* self, IPlugFrame* frame);
  tresult (*canResize)(void* self);
  tresult (*checkSizeConstraint)(void* self, ViewRect* rect);
};
// Three inherited entries and twelve of its own. The check catches an added or dropped entry but
// not two swapped ones, so keep the order.
static_assert(sizeof(IPlugViewVtbl) == 15 * sizeof(void*));

struct IPlugView {
  const IPlugViewVtbl* vtbl;
};
inline constexpr InterfaceID IIDIPlugView = makeInterfaceID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

// A table of its own with its own ID, so the entry adds nothing to the length of IPlugViewVtbl.
struct IPlugViewContentScaleSupportVtbl {
  FUnknownVtbl unknown;
  tresult (*setContentScaleFactor)(void* self, float factor);
};
static_assert(sizeof(IPlugViewContentScaleSupportVtbl) == 4 * sizeof(void*));

struct IPlugViewContentScaleSupport {
  const IPlugViewContentScaleSupportVtbl* vtbl;
};
inline constexpr InterfaceID IIDIPlugViewContentScaleSupport =
    makeInterfaceID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

struct IPlugFrameVtbl {
  FUnknownVtbl unknown;
  tresult (*resizeView)(void* self, IPlugView* view, ViewRect* newSize);
};
static_assert(sizeof(IPlugFrameVtbl) == 4 * sizeof(void*));

struct IPlugFrame {
  const IPlugFrameVtbl* vtbl;
};
inline constexpr InterfaceID IIDIPlugFrame = makeInterfaceID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

using FileDescriptor = int;
using TimerInterval = uint64_t;  // milliseconds

struct IEventHandlerVtbl {
  FUnknownVtbl unknown;
  // Returns nothing, so a handler can't report a failure to the run loop.
  void (*onFDIsSet)(void* self, FileDescriptor fd);
};
static_assert(sizeof(IEventHandlerVtbl) == 4 * sizeof(void*));

struct IEventHandler {
  const IEventHandlerVtbl* vtbl;
};
inline constexpr InterfaceID IIDIEventHandler = makeInterfaceID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

struct ITimerHandlerVtbl {
  FUnknownVtbl unknown;
  void (*onTimer)(void* self);
};
static_assert(sizeof(ITimerHandlerVtbl) == 4 * sizeof(void*));

struct ITimerHandler {
  const ITimerHandlerVtbl* vtbl;
};
inline constexpr InterfaceID IIDITimerHandler = makeInterfaceID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

struct IRunLoopVtbl {
  FUnknownVtbl unknown;
  tresult (*registerEventHandler)(void* self, IEventHandler* handler, FileDescriptor fd);
  // Unlike registration, this takes no descriptor, so the handler pointer is all the host has to
  // go by.
  tresult (*unregisterEventHandler)(void* self, IEventHandler* handler);
  tresult (*registerTimer)(void* self, ITimerHandler* handler, TimerInterval milliseconds);
  tresult (*unregisterTimer)(void* self, ITimerHandler* handler);
};
static_assert(sizeof(IRunLoopVtbl) == 7 * sizeof(void*));

struct IRunLoop {
  const IRunLoopVtbl* vtbl;
};
inline constexpr InterfaceID IIDIRunLoop = makeInterfaceID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

}  // namespace plexa::vst3::abi
