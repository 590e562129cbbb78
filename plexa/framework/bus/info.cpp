/*
 * Keeps a bus's active state in an atomic flag that its copies share or, when there is none, in
 * the plain `IsActive` field.
 */
#include "plexa/framework/bus/info.h"

#include <utility>

namespace plexa::bus {

bool Info::Active() const { return active ? active->load(std::memory_order_acquire) : IsActive; }

bool Info::DefaultActive() const { return active ? defaultActive : IsActive; }

void Info::setActive(bool value) {
  if (active) {
    // Pairs with the acquire load in `Active`, which may run on another thread.
    active->store(value, std::memory_order_release);
  } else {
    IsActive = value;
  }
}

Info Info::snapshot() const {
  Info copy = *this;
  // Freezes only `IsActive`; the copy still points at the shared flag.
  copy.IsActive = Active();
  return copy;
}

Info newInfo(bus::MediaType mediaType, bus::Direction direction, int32_t channelCount, std::string name) {
  Info info;
  info.MediaType = mediaType;
  info.Direction = direction;
  info.ChannelCount = channelCount;
  info.Name = std::move(name);
  info.BusType = Type::Main;
  info.IsActive = true;
  info.defaultActive = true;
  info.active = std::make_shared<std::atomic<bool>>(true);
  return info;
}

}  // namespace plexa::bus
