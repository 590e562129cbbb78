#pragma once
// What the processor can do, detected once and then served from a cache
// until the module's last exit. The codelet registry and the SIMD paths
// consult it before they choose an instruction-set level.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "tessel/internal/cpu/cpuid.h"

namespace tessel::cpu {

struct Features {
  bool HasSSE = false;
  bool HasSSE2 = false;
  bool HasSSE3 = false;
  bool HasSSSE3 = false;
  bool HasSSE41 = false;
  bool HasAVX = false;  // with the vector state saved by the operating system
  bool HasAVX2 = false;  // likewise
  bool HasFMA = false;
  bool HasAVX512 = false;  // Foundation, with the AVX-512 state saved by the operating system
  bool HasNEON = false;
  bool ForceGeneric = false;  // asks the registry for portable codelets only
  std::string Architecture;
  std::string CPUVendor;
  std::uint32_t CPUFamily = 0;
  std::uint32_t CPUModel = 0;
  friend bool operator==(const Features&, const Features&) = default;
};

// The record of this processor (or the forced one, while a
// ScopedForcedFeatures lives). Callable from any thread at any time; after the
// first detection it costs two atomic loads and a copy.
Features DetectFeatures();

// Frees the record of this processor (the next DetectFeatures detects anew)
// and, unless an override is in force, the records of the ended overrides; at
// the module's last exit. Nobody may be inside DetectFeatures meanwhile.
void ReleaseFeatures();

// Builds a record from a source's answers, without caching.
Features detectFeaturesImpl(const CpuidSource& source);

// Detects once from its source and serves the record from then on; concurrent
// first callers all receive the one record that a single detection built.
class FeatureDetector {
 public:
  explicit constexpr FeatureDetector(const CpuidSource& source) : source_(&source) {}
  FeatureDetector(const FeatureDetector&) = delete;
  FeatureDetector& operator=(const FeatureDetector&) = delete;
  ~FeatureDetector();

  Features Get();
  // Frees the record; the next Get detects anew. Nobody may be inside Get
  // meanwhile.
  void Reset();

 private:
  Features detectSlow();

  const CpuidSource* source_;
  std::atomic<const Features*> detected_{nullptr};
  std::mutex mu_;
};

// While it lives, DetectFeatures returns a copy of `record`. Overrides nest;
// each restores the one before it when it ends.
class ScopedForcedFeatures {
 public:
  explicit ScopedForcedFeatures(const Features& record);
  ScopedForcedFeatures(const ScopedForcedFeatures&) = delete;
  ScopedForcedFeatures& operator=(const ScopedForcedFeatures&) = delete;
  ~ScopedForcedFeatures();

 private:
  const Features* previous_;
};

}  // namespace tessel::cpu
