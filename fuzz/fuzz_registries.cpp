/*
 * Builds the fixed parameter set the fuzz targets share. Each definition passes through built(),
 * and the finished list through Add(); a failure in either prints its text and aborts, so a caller
 * never receives a partial registry.
 */
#include "fuzz/fuzz_registries.h"

#include <cstdio>
#include <cstdlib>

#include "plexa/framework/param/builder.h"

namespace sundrift::fuzz {

namespace param = plexa::param;

namespace {

std::shared_ptr<param::Parameter> built(param::Builder builder) {
  auto [p, err] = builder.TryBuild();
  if (err.failed()) {
    std::fprintf(stderr, "fuzz registry: %s\n", err.text().c_str());
    std::abort();
  }
  return p;
}

}  // namespace

std::shared_ptr<param::Registry> representativeRegistry() {
  auto registry = param::NewRegistry();
  // Fifteen steps over 1 to 16 put Stage values one apart, as (16 - 1) / 15 = 1. The last Shape
  // alias differs from its name only in letter case, umlaut included.
  base::Error err = registry->Add({
      built(param::New(0, "Level")),
      built(param::New(1, "Stage").Range(1, 16).Steps(15).Default(4)),
      built(param::Choice(2, "Shape",
                          {{0, "Soft", {"s", "gentle"}}, {1, "Hard", {"h"}}, {2, "Fold", {}}, {3, "Ärger", {"äRGER"}}})),
      built(param::New(7, "Gain").Range(-15, 15).Unit("dB").Default(0)),
      built(param::New(0x80000000u, "Far").Range(-1e300, 1e300)),
      built(param::New(0xFFFFFFFFu, "Last").Range(20, 20000).Default(1000)),
  });
  if (err.failed()) {
    std::fprintf(stderr, "fuzz registry: %s\n", err.text().c_str());
    std::abort();
  }
  return registry;
}

}  // namespace sundrift::fuzz
