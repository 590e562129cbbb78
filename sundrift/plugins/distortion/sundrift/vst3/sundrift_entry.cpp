// The bundle's load-time initialiser: the libraries' tables first, then the
// effect's classes.

#include "dsp/filter/biquad/initialize.h"
#include "plexa/plugin/library_init.h"
#include "sundrift/plugins/distortion/sundrift/sundrift_product.h"
#include "vantor/vantor.h"

base::Error plexaInitializeModule() {
  vantor::Initialize();
  dsp::biquad::Initialize();
  // A failed registration is reported, not thrown: the host keeps running
  // and the factory simply offers no classes.
  return sundrift::sundriftProduct().Register();
}
