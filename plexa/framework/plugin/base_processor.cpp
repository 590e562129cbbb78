/*
 * Gives a processor its default life cycle: each call does its own small part, then returns the
 * result of an optional hook, or success when that hook is unset.
 */
#include "plexa/framework/plugin/base_processor.h"

#include <utility>

#include "plexa/framework/bus/templates.h"

namespace plexa::framework {

BaseProcessor::BaseProcessor(std::shared_ptr<bus::Configuration> config)
    : params(param::NewRegistry()),
      buses(config ? std::move(config) : std::make_shared<bus::Configuration>(bus::Stereo())) {}

base::Error BaseProcessor::Initialize(double rate, int32_t maxBlockSize) {
  // Stored before the hook runs so that the hook can read it through SampleRate; it stays stored
  // even when the hook reports an error.
  sampleRate = rate;
  if (onInitialize) return onInitialize(rate, maxBlockSize);
  return {};
}

base::Error BaseProcessor::SetActive(bool active) {
  if (!active && onReset) onReset();
  if (onSetActive) return onSetActive(active);
  return {};
}

void BaseProcessor::OnInitialize(std::function<base::Error(double, int32_t)> hook) { onInitialize = std::move(hook); }

void BaseProcessor::OnSetActive(std::function<base::Error(bool)> hook) { onSetActive = std::move(hook); }

void BaseProcessor::OnReset(std::function<void()> hook) { onReset = std::move(hook); }

}  // namespace plexa::framework
