/*
 * Turns CPUID and XCR0 answers into a Features record and hands out copies of it. DetectFeatures
 * looks for a forced record first and otherwise asks the process-wide detector, which detects
 * under its mutex and publishes the result through an atomic pointer, so later readers take no
 * lock. Forced records are published through a second atomic but owned by a separate list, which
 * lets an override end while another thread still copies its record.
 */
#include "tessel/internal/cpu/features.h"

#include <memory>
#include <vector>

#include "tessel/internal/cpu/identity.h"
#include "tessel/internal/fftypes/immortal.h"

namespace tessel::cpu {

namespace {

bool bit(std::uint32_t word, int position) { return ((word >> position) & 1) != 0; }
bool bit64(std::uint64_t word, int position) { return ((word >> position) & 1) != 0; }

std::atomic<const Features*> forcedFeatures{nullptr};

// Every forced record stays alive until the release: another thread may be
// copying one while the override that set it ends.
std::mutex retainedMu;
constinit Immortal<std::vector<std::unique_ptr<const Features>>> retained;  // guarded by retainedMu

void retainForced(std::unique_ptr<const Features> record) {
  std::lock_guard lock(retainedMu);
  retained.value.push_back(std::move(record));
}

FeatureDetector& processDetector() {
  // Never destroyed, so a caller on another thread during exit still finds it.
  static Immortal<FeatureDetector> detector(processorCpuid());
  return detector.value;
}

}  // namespace

Features detectFeaturesImpl(const CpuidSource& source) {
  Features f;
  f.HasSSE = true;
  f.Architecture = "amd64";

  const std::uint32_t highestLeaf = source.cpuid(0, 0).eax;
  if (highestLeaf >= 1) {
    const CpuidRegisters leaf1 = source.cpuid(1, 0);
    f.HasSSE2 = bit(leaf1.edx, 26);
    f.HasSSE3 = bit(leaf1.ecx, 0);
    f.HasSSSE3 = bit(leaf1.ecx, 9);
    f.HasSSE41 = bit(leaf1.ecx, 19);
    f.HasFMA = bit(leaf1.ecx, 12);

    bool vectorStateSaved = false;
    bool avx512StateSaved = false;
    if (bit(leaf1.ecx, 27)) {  // OSXSAVE: XGETBV exists and the OS manages XCR0
      const std::uint64_t xcr0 = source.xgetbv0();
      vectorStateSaved = bit64(xcr0, 1) && bit64(xcr0, 2);                    // SSE and AVX state
      avx512StateSaved = bit64(xcr0, 5) && bit64(xcr0, 6) && bit64(xcr0, 7);  // opmask, ZMM upper halves, ZMM16-31
    }
    // The processor's bit is not enough: with XCR0 = 0x3 the AVX state bit is clear, the system
    // does not preserve the upper register halves, and HasAVX stays false.
    f.HasAVX = bit(leaf1.ecx, 28) && vectorStateSaved;

    // A leaf above the highest one must not be decoded, since a processor may answer it with
    // another leaf's data.
    if (highestLeaf >= 7) {
      const CpuidRegisters leaf7 = source.cpuid(7, 0);
      f.HasAVX2 = bit(leaf7.ebx, 5) && vectorStateSaved;
      f.HasAVX512 = bit(leaf7.ebx, 16) && vectorStateSaved && avx512StateSaved;
    }
  }

  X86Identity identity = detectX86Identity(source);
  f.CPUVendor = std::move(identity.vendor);
  f.CPUFamily = identity.family;
  f.CPUModel = identity.model;
  return f;
}

FeatureDetector::~FeatureDetector() { delete detected_.load(std::memory_order_acquire); }

void FeatureDetector::Reset() {
  std::lock_guard lock(mu_);
  delete detected_.exchange(nullptr, std::memory_order_acq_rel);
}

Features FeatureDetector::Get() {
  if (const Features* detected = detected_.load(std::memory_order_acquire)) return *detected;
  return detectSlow();
}

Features FeatureDetector::detectSlow() {
  std::lock_guard lock(mu_);
  // A thread that waited for the mutex finds the record of the thread before it here and does not
  // detect again.
  if (const Features* detected = detected_.load(std::memory_order_acquire)) return *detected;
  const Features* record = new Features(detectFeaturesImpl(*source_));
  // Pairs with the acquire load in Get: whoever sees the pointer also sees the finished record.
  detected_.store(record, std::memory_order_release);
  return *record;
}

Features DetectFeatures() {
  if (const Features* forced = forcedFeatures.load(std::memory_order_acquire)) return *forced;
  return processDetector().Get();
}

void ReleaseFeatures() {
  processDetector().Reset();
  std::lock_guard lock(retainedMu);
  if (forcedFeatures.load(std::memory_order_acquire) == nullptr) {
    // Swapping with an empty vector also gives up the storage, which clear() would keep.
    std::vector<std::unique_ptr<const Features>>().swap(retained.value);
  }
}

ScopedForcedFeatures::ScopedForcedFeatures(const Features& record) {
  auto copy = std::make_unique<const Features>(record);
  const Features* published = copy.get();
  // The list takes ownership before the pointer is published, so if it cannot grow and throws, no
  // reader has seen the record.
  retainForced(std::move(copy));
  previous_ = forcedFeatures.exchange(published, std::memory_order_acq_rel);
}

// Overrides must end in the reverse order of their construction, because each puts back the
// pointer it found.
ScopedForcedFeatures::~ScopedForcedFeatures() { forcedFeatures.store(previous_, std::memory_order_release); }

}  // namespace tessel::cpu
