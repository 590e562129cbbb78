// The entry points behind the factory: vendor record, class information and
// instance creation.

#include <cstring>

#include "base/format.h"
#include "plexa/plugin/core/component_impl.h"
#include "plexa/plugin/entry/component_object_maker.h"
#include "plexa/plugin/entry/entry_points.h"
#include "plexa/plugin/guard/failure_frame.h"
#include "plexa/plugin/registry/class_registry.h"
#include "plexa/plugin/registry/component_table.h"
#include "plexa/plugin/registry/library_init.h"

namespace plexa::plugin {

namespace {

// Field sizes in bytes. copyStringToChar8 fills a field to its end, so a buffer passed in by the
// host must have at least this much room.
constexpr size_t kVendorSize = 64;
constexpr size_t kURLSize = 256;
constexpr size_t kEmailSize = 128;
constexpr size_t kCategorySize = 32;
constexpr size_t kClassNameSize = 64;

// In UTF-8 the bytes after a character's first have 10 as their top two bits: 0xA9 gives 0x80
// under the mask, while the lead byte 0xC3 gives 0xC0.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The class whose ID equals the 16 bytes at `cid`, or none.
const factoryClass* findClass(const char* cid) {
  framework::ClassID wanted;
  // The id is raw bytes, not text: it may contain zeros and has no terminator, so exactly its size
  // is copied.
  std::memcpy(wanted.data(), cid, wanted.size());
  for (const factoryClass& c : registeredClasses()) {
    if (c.cid == wanted) return &c;
  }
  return nullptr;
}

// The rest of instance creation once the processor exists.
void* createInstanceWith(std::unique_ptr<framework::Processor> processor) {
  // Kept because ownership moves on in the next line, while the optional interfaces are still
  // looked up on the processor below.
  Processor* raw = processor.get();
  auto component = std::make_unique<componentImpl>(std::move(processor));
  if (auto* provider = dynamic_cast<framework::FactoryProgramProvider*>(raw)) {
    // Built before the instance is registered, so a refused program list needs no undoing:
    // returning lets the local owners free everything.
    auto programs = newFactoryPrograms(*provider, raw->GetParameters().get());
    if (programs.failed()) {
      logError(base::format("plexa: %v\n", programs.error()));
      return nullptr;
    }
    component->setPrograms(std::move(programs.value()));
  }
  componentImpl* core = component.get();
  auto wrapper = std::make_unique<componentWrapper>(std::move(component));
  // Moving the unique_ptr into the table does not move the object it owns, so the notifier and
  // core->wrapper can keep this address.
  componentWrapper* record = wrapper.get();
  if (auto* latency = dynamic_cast<framework::LatencyChangeProcessor*>(raw)) {
    latency->SetLatencyChangeNotifier([record] { record->notifyLatencyChanged(); });
  }
  core->wrapper = record;
  uintptr_t id = registerComponent(std::move(wrapper));
  if (id == 0) return nullptr;
  // The maker receives nothing but the id, so the instance must already be in the table. If there
  // is no maker, or it makes no object, the entry is taken out again.
  componentObjectMaker make = currentComponentObjectMaker();
  void* object = make != nullptr ? make(id) : nullptr;
  if (object == nullptr) {
    unregisterComponent(id);
    return nullptr;
  }
  record->handle = object;
  return object;
}

}  // namespace

void copyStringToChar8(char* buffer, size_t size, std::string_view text) {
  // Also keeps size - 1 below from wrapping round for a field of size 0.
  if (buffer == nullptr || size == 0) return;
  size_t n = text.size();
  if (n > size - 1) {
    // text[n] is the first byte dropped. While it continues a character, that character would be
    // split, so the cut moves back. With size 64 and 62 letters followed by C3 A9 and x, n starts
    // at 63 on A9, steps to 62 on C3 and stops, keeping 62 bytes.
    n = size - 1;
    while (n > 0 && isContinuationByte(text[n])) --n;
  }
  std::memcpy(buffer, text.data(), n);
  std::memset(buffer + n, 0, size - n);
}

extern "C" {

void GoGetFactoryInfo(char* vendor, char* url, char* email, int32_t* flags) noexcept {
  awaitLibraryInit();
  recoverPanic("GoGetFactoryInfo", [&] {
    const FactoryInfo& info = globalFactoryInfo();
    copyStringToChar8(vendor, kVendorSize, info.Vendor);
    copyStringToChar8(url, kURLSize, info.URL);
    copyStringToChar8(email, kEmailSize, info.Email);
    if (flags != nullptr) *flags = abi::kFactoryFlagsUnicode;
  });
}

int32_t GoCountClasses() noexcept {
  awaitLibraryInit();
  return recoverPanic("GoCountClasses", [] { return static_cast<int32_t>(registeredClasses().size()); });
}

int32_t GoGetClassInfo(int32_t index, unsigned char* cid, int32_t* cardinality, char* category,
                       char* name) noexcept {
  awaitLibraryInit();
  return recoverPanicResult("GoGetClassInfo", [&]() -> int32_t {
    const std::vector<factoryClass>& classes = registeredClasses();
    // Refuses before anything is written, so the caller's buffers keep their contents for a bad
    // index.
    if (index < 0 || static_cast<size_t>(index) >= classes.size()) return abi::kResultFalse;
    const factoryClass& c = classes[static_cast<size_t>(index)];
    if (cid != nullptr) std::memcpy(cid, c.cid.data(), c.cid.size());
    if (cardinality != nullptr) *cardinality = abi::kManyInstances;
    copyStringToChar8(category, kCategorySize, abi::kVstAudioEffectClass);
    copyStringToChar8(name, kClassNameSize, c.name);
    return abi::kResultOk;
  });
}

void* GoCreateInstance(const char* cid) noexcept {
  awaitLibraryInit();
  return recoverPanic("GoCreateInstance", [&]() -> void* {
    if (cid == nullptr) return nullptr;
    const factoryClass* c = findClass(cid);
    if (c == nullptr) return nullptr;
    std::unique_ptr<framework::Processor> processor = c->plugin->CreateProcessor();
    if (processor == nullptr) return nullptr;
    return createInstanceWith(std::move(processor));
  });
}

}  // extern "C"

}  // namespace plexa::plugin
