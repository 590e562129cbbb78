#pragma once
// Optional processor capabilities. Each is an interface of its own that a
// processor may implement besides `Processor`; the binding asks for one with
// dynamic_cast at the moment of use.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "plexa/framework/state/stream.h"

namespace plexa::framework {

// One host call as the binding reports it.
struct HostCall {
  // Static text (e.g. "IAudioProcessor.process"); copy it to keep it.
  std::string_view Method;
  std::array<int64_t, 3> Int{};
  double Float = 0;
};

// Sees every host call, on the thread of the call (the audio thread for
// process calls).
class HostCallObserver {
 public:
  virtual ~HostCallObserver() = default;
  virtual void ObserveHostCall(const HostCall& call) = 0;
};

// Writes and reads a custom part of the state blob.
class StatefulProcessor {
 public:
  virtual ~StatefulProcessor() = default;
  virtual base::Error LoadCustomState(state::Reader& reader) = 0;
  virtual base::Error SaveCustomState(state::Writer& writer) = 0;
};

class TerminatingProcessor {
 public:
  virtual ~TerminatingProcessor() = default;
  virtual base::Error Terminate() = 0;
};

// The number of output events a block of the given size may produce.
class OutputEventCapacityProvider {
 public:
  virtual ~OutputEventCapacityProvider() = default;
  virtual int64_t OutputEventCapacity(int32_t maxBlockSize) = 0;
};

class ProcessingStateProcessor {
 public:
  virtual ~ProcessingStateProcessor() = default;
  virtual base::Error SetProcessing(bool state) = 0;
};

// Told of parameter edits from the host's user interface.
class ControllerParameterProcessor {
 public:
  virtual ~ControllerParameterProcessor() = default;
  virtual void ControllerParameterChanged(uint32_t id, double normalized) = 0;
};

// Told of automation applied within a block, on the audio thread.
class AutomationParameterProcessor {
 public:
  virtual ~AutomationParameterProcessor() = default;
  virtual void AutomationParameterChanged(uint32_t id, double normalized) = 0;
};

struct FactoryProgramList {
  int32_t ID = 0;
  std::string Name;
  uint32_t ParameterID = 0;  // id of the Program parameter
  std::vector<std::string> Names;
  int32_t DefaultIndex = 0;
};

class FactoryProgramProvider {
 public:
  virtual ~FactoryProgramProvider() = default;
  // Applies program `index` to the processor's parameters.
  virtual void ApplyFactoryProgram(int32_t index) = 0;
  virtual FactoryProgramList FactoryPrograms() = 0;
};

// A processor whose latency can change; it calls the notifier afterwards.
class LatencyChangeProcessor {
 public:
  virtual ~LatencyChangeProcessor() = default;
  virtual void SetLatencyChangeNotifier(std::function<void()> notify) = 0;
};

// Maps a MIDI controller to a parameter id; empty when it maps to nothing.
class MIDIControllerMapper {
 public:
  virtual ~MIDIControllerMapper() = default;
  virtual std::optional<uint32_t> MIDIControllerAssignment(int32_t bus, int16_t channel, int16_t controller) = 0;
};

}  // namespace plexa::framework
