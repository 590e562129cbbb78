#pragma once
// Every VST 3 declaration of the binding, for files that need most of them.

#include "plexa/vst3/audio_processor.h"
#include "plexa/vst3/component.h"
#include "plexa/vst3/edit_controller.h"
#include "plexa/vst3/events.h"
#include "plexa/vst3/funknown.h"
#include "plexa/vst3/ibstream.h"
#include "plexa/vst3/plug_view.h"
#include "plexa/vst3/types.h"
