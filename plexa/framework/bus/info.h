#pragma once
// One bus of a plug-in: an audio or event input or output with a live active
// flag that the host switches while the audio thread reads it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace plexa::bus {

// The values are the host's; any other value a host passes selects nothing.
enum class MediaType : int32_t { Audio = 0, Event = 1 };
enum class Direction : int32_t { Input = 0, Output = 1 };
enum class Type : int32_t { Main = 0, Aux = 1 };

class Configuration;

struct Info {
  bus::MediaType MediaType = MediaType::Audio;
  bus::Direction Direction = Direction::Input;
  int32_t ChannelCount = 0;
  std::string Name;
  Type BusType = Type::Main;
  // The active flag of a bus without a live flag; in a copy returned by
  // `Configuration::GetBusInfo`, the live state at the time of the copy.
  bool IsActive = false;

  // The live flag when there is one, else `IsActive`. Lock-free; any thread.
  bool Active() const;
  bool DefaultActive() const;

 private:
  friend class Configuration;
  friend Info newInfo(bus::MediaType, bus::Direction, int32_t, std::string);

  void setActive(bool value);
  Info snapshot() const;

  bool defaultActive = false;
  // Shared by every copy of the bus, so a copy sees later switches.
  std::shared_ptr<std::atomic<bool>> active;
};

// A main bus, active by default, with a new live flag that is on.
Info newInfo(bus::MediaType mediaType, bus::Direction direction, int32_t channelCount, std::string name);

}  // namespace plexa::bus
