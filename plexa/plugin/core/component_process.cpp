/*
 * Forwards the component's process call, with the host's block data, to processBlock.
 */
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/core/process_path.h"

namespace plexa::plugin {

base::Error componentImpl::Process(vst3::abi::ProcessData* data) { return processBlock(*this, data); }

}  // namespace plexa::plugin
