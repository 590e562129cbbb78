/*
 * Looks buses up by media type, direction and index, and reads or switches their active state.
 * Counting, reading and switching all go through `findBus`, so they agree on which bus an index
 * means and on which requests match nothing.
 */
#include "plexa/framework/bus/configuration.h"

#include <utility>

#include "base/format.h"
#include "plexa/framework/bus/errors.h"

namespace plexa::bus {

Configuration::Configuration(std::vector<Info> audio, std::vector<Info> event)
    : audioBuses(std::move(audio)), eventBuses(std::move(event)) {}

// A template so that const callers get a const pointer and `SetBusActive` a mutable one. With a
// list of output, input, output, asking for output 1 skips the input and returns the third entry.
template <typename Self>
auto Configuration::findBus(Self& self, bus::MediaType mediaType, bus::Direction direction, int32_t index)
    -> decltype(&self.audioBuses[0]) {
  auto* buses = mediaType == MediaType::Audio ? &self.audioBuses
                : mediaType == MediaType::Event ? &self.eventBuses
                                                : nullptr;
  if (buses == nullptr || index < 0) return nullptr;
  int32_t seen = 0;
  for (auto& info : *buses) {
    if (info.Direction != direction) continue;
    if (seen == index) return &info;
    ++seen;
  }
  return nullptr;
}

int32_t Configuration::GetBusCount(bus::MediaType mediaType, bus::Direction direction) const {
  // Probes indices from 0 until one is missing, so two matching buses give 2, and an unknown media
  // type or direction gives 0.
  int32_t count = 0;
  while (findBus(*this, mediaType, direction, count) != nullptr) ++count;
  return count;
}

std::optional<Info> Configuration::GetBusInfo(bus::MediaType mediaType, bus::Direction direction,
                                              int32_t index) const {
  const Info* info = findBus(*this, mediaType, direction, index);
  if (info == nullptr) return std::nullopt;
  return info->snapshot();
}

base::Error Configuration::SetBusActive(bus::MediaType mediaType, bus::Direction direction, int32_t index,
                                        bool active) {
  Info* info = findBus(*this, mediaType, direction, index);
  if (info == nullptr) {
    return base::errorf("%w: mediaType=%d, direction=%d, index=%d", base::Error(ErrBusNotFound),
                        static_cast<int32_t>(mediaType), static_cast<int32_t>(direction), index);
  }
  // Reaches earlier copies of the bus too when it has a live flag.
  info->setActive(active);
  return {};
}

}  // namespace plexa::bus
