/*
 * Collects audio buses through chained calls into a configuration the builder owns, then hands out
 * a copy once the checks pass. Adding a bus checks nothing: `Build` runs `Validate`, and
 * `MustBuild` runs `Build`, so the three agree on what is acceptable. The order of the calls
 * becomes the bus index order within each direction.
 */
#include "plexa/framework/bus/builder.h"

#include <stdexcept>
#include <utility>

#include "base/format.h"
#include "plexa/framework/bus/errors.h"

namespace plexa::bus {

namespace {

bool isMainOutput(const Info& info) { return info.Direction == Direction::Output && info.BusType == Type::Main; }

bool hasMainOutput(const std::vector<Info>& buses) {
  for (const Info& info : buses) {
    if (isMainOutput(info)) return true;
  }
  return false;
}

}  // namespace

Builder::Builder(Configuration start) : config(std::move(start)) {}

Builder NewBuilder() { return Builder(); }

Builder& Builder::WithAudioInput(std::string name, int32_t channelCount) {
  config.audioBuses.push_back(newInfo(MediaType::Audio, Direction::Input, channelCount, std::move(name)));
  return *this;
}

Builder& Builder::WithAudioOutput(std::string name, int32_t channelCount) {
  config.audioBuses.push_back(newInfo(MediaType::Audio, Direction::Output, channelCount, std::move(name)));
  return *this;
}

Builder& Builder::WithStereoInput(std::string name) { return WithAudioInput(std::move(name), 2); }
Builder& Builder::WithStereoOutput(std::string name) { return WithAudioOutput(std::move(name), 2); }
Builder& Builder::WithMonoInput(std::string name) { return WithAudioInput(std::move(name), 1); }
Builder& Builder::WithMonoOutput(std::string name) { return WithAudioOutput(std::move(name), 1); }

base::Error Builder::Validate() const {
  // One main output of either kind is enough, so an instrument-like layout with only an event
  // output passes.
  if (!hasMainOutput(config.audioBuses) && !hasMainOutput(config.eventBuses)) {
    return base::Error(ErrNoMainOutputBus);
  }
  // Audio buses only. Counts from 1 to 32 pass: 0 and -3 fail here, 33 fails in the next test.
  for (const Info& info : config.audioBuses) {
    if (info.ChannelCount <= 0) {
      return base::errorf("%w %d for bus %q", base::Error(ErrInvalidChannelCount), info.ChannelCount, info.Name);
    }
    if (info.ChannelCount > kMaxChannelCount) {
      return base::errorf("%w: %d exceeds %d for bus %q", base::Error(ErrChannelCountTooHigh), info.ChannelCount,
                          kMaxChannelCount, info.Name);
    }
  }
  return {};
}

base::Result<Configuration> Builder::Build() const {
  if (base::Error err = Validate(); err.failed()) return err;
  // Returns a copy, so the builder stays usable, but the copied buses share their live flags with
  // the builder's own.
  return config;
}

Configuration Builder::MustBuild() const {
  base::Result<Configuration> built = Build();
  if (built.failed()) throw std::logic_error(built.error().text());
  return std::move(built).value();
}

}  // namespace plexa::bus
