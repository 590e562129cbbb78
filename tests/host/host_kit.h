#pragma once
// The fake host: every host object the binding reaches, scriptable.
//
//   testhost::FakeStream stream({1, 2, 3});
//   stream.maxReadPerCall = 1;                 // short reads
//   stream.failOnCall = 3;                     // the third call fails
//   component->vtbl->setState(component, stream.get());
//
//   testhost::FakeComponentHandler handler;    // records calls, counts references
//   testhost::FakeParameterChanges changes{{paramId, {{offset, value}}}};
//   testhost::FakeEventList in({testhost::noteOnEvent(0, 0, 60, 1.0f)}), out;
//   testhost::TableWithout<abi::IEventListVtbl> noAdd(testhost::FakeEventList::table(), {5});
//   out.useTable(noAdd.get());                 // addEvent slot missing

#include "tests/host/fake_component_handler.h"
#include "tests/host/fake_event_list.h"
#include "tests/host/fake_parameter_changes.h"
#include "tests/host/fake_plug_frame.h"
#include "tests/host/fake_stream.h"
#include "tests/host/host_object.h"
