/*
 * Gives each host call one fixed spelling: the interface name, a dot, and the method name in lower
 * camel case. The constants go to traceHostCall as its first argument, as the parameter operations
 * of componentImpl do, and the host call trace tests compare the reported names with literals of
 * their own, so a changed spelling must be changed there too. Each view points at a string
 * literal, which lives as long as the program, so an observer can keep the view without copying
 * the text.
 */
#pragma once
// The names under which host calls are reported to a HostCallObserver. They
// are static text so that reporting allocates nothing, also on the audio
// thread.

#include <string_view>

namespace plexa::plugin::hostcall {

inline constexpr std::string_view kComponentInitialize = "IComponent.initialize";
inline constexpr std::string_view kComponentTerminate = "IComponent.terminate";
inline constexpr std::string_view kComponentGetControllerClassId = "IComponent.getControllerClassId";
inline constexpr std::string_view kComponentSetIoMode = "IComponent.setIoMode";
inline constexpr std::string_view kComponentGetBusCount = "IComponent.getBusCount";
inline constexpr std::string_view kComponentGetBusInfo = "IComponent.getBusInfo";
inline constexpr std::string_view kComponentActivateBus = "IComponent.activateBus";
inline constexpr std::string_view kComponentSetActive = "IComponent.setActive";
inline constexpr std::string_view kComponentSetState = "IComponent.setState";
inline constexpr std::string_view kComponentGetState = "IComponent.getState";

inline constexpr std::string_view kAudioSetBusArrangements = "IAudioProcessor.setBusArrangements";
inline constexpr std::string_view kAudioGetBusArrangement = "IAudioProcessor.getBusArrangement";
inline constexpr std::string_view kAudioCanProcessSampleSize = "IAudioProcessor.canProcessSampleSize";
inline constexpr std::string_view kAudioGetLatencySamples = "IAudioProcessor.getLatencySamples";
inline constexpr std::string_view kAudioSetupProcessing = "IAudioProcessor.setupProcessing";
inline constexpr std::string_view kAudioSetProcessing = "IAudioProcessor.setProcessing";
inline constexpr std::string_view kAudioProcess = "IAudioProcessor.process";
// The one name with a third segment. It begins with the whole of kAudioProcess, so an observer
// that matches by prefix catches both; telling them apart takes a comparison of the full name.
inline constexpr std::string_view kAudioProcessParameter = "IAudioProcessor.process.parameter";
inline constexpr std::string_view kAudioGetTailSamples = "IAudioProcessor.getTailSamples";

inline constexpr std::string_view kControllerGetParameterCount = "IEditController.getParameterCount";
inline constexpr std::string_view kControllerGetParameterInfo = "IEditController.getParameterInfo";
inline constexpr std::string_view kControllerGetParamStringByValue = "IEditController.getParamStringByValue";
inline constexpr std::string_view kControllerGetParamValueByString = "IEditController.getParamValueByString";
inline constexpr std::string_view kControllerNormalizedParamToPlain = "IEditController.normalizedParamToPlain";
inline constexpr std::string_view kControllerPlainParamToNormalized = "IEditController.plainParamToNormalized";
inline constexpr std::string_view kControllerGetParamNormalized = "IEditController.getParamNormalized";
inline constexpr std::string_view kControllerSetParamNormalized = "IEditController.setParamNormalized";
inline constexpr std::string_view kControllerSetComponentState = "IEditController.setComponentState";
// IComponent has a setState and a getState as well. Only the interface prefix separates the two
// pairs, so it must stay part of the reported text.
inline constexpr std::string_view kControllerSetState = "IEditController.setState";
inline constexpr std::string_view kControllerGetState = "IEditController.getState";
inline constexpr std::string_view kControllerSetComponentHandler = "IEditController.setComponentHandler";
inline constexpr std::string_view kControllerCreateView = "IEditController.createView";

}  // namespace plexa::plugin::hostcall
