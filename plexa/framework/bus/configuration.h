#pragma once
// The buses of one processor. The lists are fixed once built and read without
// a lock; only the buses' live active flags change afterwards. Copies of a
// configuration share those flags.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/error.h"
#include "plexa/framework/bus/info.h"

namespace plexa::bus {

class Configuration {
 public:
  Configuration() = default;
  // The order within each list is the bus index order the host sees, counted
  // separately per direction.
  Configuration(std::vector<Info> audioBuses, std::vector<Info> eventBuses);

  int32_t GetBusCount(bus::MediaType mediaType, bus::Direction direction) const;
  // A copy whose `IsActive` is the live state now and which shares the live
  // flag; empty when there is no such bus.
  std::optional<Info> GetBusInfo(bus::MediaType mediaType, bus::Direction direction, int32_t index) const;
  // Fails with `ErrBusNotFound` for a bus that isn't there.
  base::Error SetBusActive(bus::MediaType mediaType, bus::Direction direction, int32_t index, bool active);

 private:
  friend class Builder;

  // Finds the index-th bus of a direction in the list of a media type;
  // `Self` is `Configuration` or `const Configuration`.
  template <typename Self>
  static auto findBus(Self& self, bus::MediaType mediaType, bus::Direction direction, int32_t index)
      -> decltype(&self.audioBuses[0]);

  std::vector<Info> audioBuses;
  std::vector<Info> eventBuses;
};

}  // namespace plexa::bus
