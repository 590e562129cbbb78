// The bundle shows a host its module entry points only: none of the
// binding's own C functions is found by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/host/abi_host/loaded_bundle.h"

namespace abihost {
namespace {

// Looks up each listed name in the loaded bundle and expects none to be found, then reaches one of
// them by another route to show that the code is there. An exported helper could clash with the
// same name in another plug-in built on the same binding, and hosts could come to depend on it. A
// function added to the binding is covered only once its name is added to the list.
TEST(UnexportedNamesAbi, TheBindingsFunctionsAreNotFoundByName) {
  const char* const names[] = {
      // core entry points
      "GoGetFactoryInfo", "GoCountClasses", "GoGetClassInfo", "GoCreateInstance", "GoReleaseComponent",
      "GoComponentInitialize", "GoComponentTerminate", "GoComponentGetControllerClassId", "GoComponentSetIoMode",
      "GoComponentGetBusCount", "GoComponentGetBusInfo", "GoComponentActivateBus", "GoComponentSetActive",
      "GoComponentSetState", "GoComponentGetState", "GoAudioSetBusArrangements", "GoAudioGetBusArrangement",
      "GoAudioCanProcessSampleSize", "GoAudioGetLatencySamples", "GoAudioSetupProcessing", "GoAudioSetProcessing",
      "GoAudioProcess", "GoAudioGetTailSamples", "GoEditControllerSetComponentState", "GoEditControllerSetState",
      "GoEditControllerGetState", "GoEditControllerGetParameterCount", "GoEditControllerGetParameterInfo",
      "GoEditControllerGetParamStringByValue", "GoEditControllerGetParamValueByString",
      "GoEditControllerNormalizedParamToPlain", "GoEditControllerPlainParamToNormalized",
      "GoEditControllerGetParamNormalized", "GoEditControllerSetParamNormalized",
      "GoEditControllerSetComponentHandler", "GoHasMIDIControllerMapping", "GoGetMIDIControllerAssignment",
      "GoFactoryProgramListCount", "GoFactoryProgramListInfo", "GoFactoryProgramName",
      // view and timer entry points
      "GoEditControllerCreateView", "GoPlugViewDestroy", "GoPlugViewSupportsPlatform", "GoPlugViewAttach",
      "GoPlugViewRemove", "GoPlugViewGetSize", "GoPlugViewResize", "GoPlugViewCanResize", "GoPlugViewConstrainSize",
      "GoPlugViewWheel", "GoPlugViewKey", "GoPlugViewFocus", "GoPlugViewScale", "GoPlugViewTimerTick",
      // host-structure accessors, interface-ID getters, memory stream
      "getParameterChangeCount", "getParameterData", "getParameterId", "getPointCount", "getPoint", "getEventCount",
      "getEvent", "getEventType", "getNoteOnEvent", "getNoteOffEvent", "getChannelBuffers32", "addOutputNote",
      "componentHandler_beginEdit", "componentHandler_performEdit", "componentHandler_endEdit",
      "componentHandler_latencyChanged", "componentHandler_setDirty", "funknown_addRef", "funknown_release",
      "stream_read", "stream_write", "stream_seek", "stream_tell", "uid_FUnknown", "uid_IAudioProcessor",
      "uid_IBStream", "uid_IComponent", "uid_IEditController", "uid_IPluginFactory", "editor_invalid_argument",
      "goMemStreamNew", "goMemStreamRelease", "goMemStreamWrite",
  };
  void* handle = bundleHandle();
  // Must stop the test: on Linux a null handle makes dlsym search the whole process, so the
  // lookups below would say nothing about the bundle.
  ASSERT_NE(handle, nullptr);
  // dlsym also searches the libraries the bundle depends on, so a name must be missing there too.
  // EXPECT lets one run report every name that is found.
  for (const char* name : names) EXPECT_EQ(dlsym(handle, name), nullptr) << name;
  // The core entry points are in the bundle, only not exported.
  EXPECT_NE(internal<void()>("GoAudioProcess"), nullptr);
}

}  // namespace
}  // namespace abihost
