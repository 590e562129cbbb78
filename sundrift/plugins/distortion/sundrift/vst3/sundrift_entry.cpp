// The bundle's load-time initialiser: the libraries' tables and registries
// first, in dependency order (the FFT library, then the vector-math and
// biquad registries), then the effect's classes; and its release at the
// module's last exit, in the reverse order.

#include "dsp/filter/biquad/initialize.h"
#include "plexa/plugin/registry/library_init.h"
#include "sundrift/plugins/distortion/sundrift/sundrift_product.h"
#include "tessel/initialize.h"
#include "vantor/vantor.h"

base::Error plexaInitializeModule() {
  tessel::Initialize();
  vantor::Initialize();
  dsp::biquad::Initialize();
  // A failed registration is reported, not thrown: the host keeps running
  // and the factory simply offers no classes.
  return sundrift::sundriftProduct().Register();
}

void plexaReleaseModule() {
  dsp::biquad::Release();
  vantor::Release();
  tessel::Release();
}
