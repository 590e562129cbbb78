/*
 * Hands the host's block unchanged to processBlock and returns its error.
 */
#include "plexa/plugin/component_impl.h"
#include "plexa/plugin/process_path.h"

namespace plexa::plugin {

base::Error componentImpl::Process(vst3::abi::ProcessData* data) { return processBlock(*this, data); }

}  // namespace plexa::plugin
