#pragma once
// What one thread allocates, frees and locks while a probe is armed on it.
//
// audio_thread_probe.cpp replaces the C allocation functions (operator new
// and delete reach them, also the replacements of allocation_counter.cpp) and
// wraps the mutex, reader-writer-lock and spin-lock calls of the C library;
// each counts on the calling thread while a probe is armed there and
// forwards to the library. The replacements live in the same object file as
// the functions below, so a binary that uses a probe links them.
//
// Sanitizers bring their own allocator and lock interceptors: under them
// nothing is replaced, audioThreadProbeAvailable() is false and a probe
// counts nothing.
//
//   testsupport::AudioThreadProbe probe;
//   runTheAudioThreadPath();
//   testsupport::AudioThreadTally seen = probe.stop();
//   EXPECT_EQ(seen.allocations, 0);

namespace testsupport {

inline constexpr int kMaxLocksSeen = 64;

// What the calling thread did while armed. Plain data with a constant
// initialiser, so reaching it never allocates.
struct AudioThreadTally {
  bool armed = false;
  long allocations = 0;
  long releases = 0;
  long mutexLocks = 0;
  long rwLocks = 0;
  long spinLocks = 0;
  int rwLocksSeen = 0;  // distinct reader-writer locks, in rwLockSeen
  bool tooManyRwLocks = false;
  const void* rwLockSeen[kMaxLocksSeen] = {};
};

// Whether this build replaces the allocation and lock functions.
bool audioThreadProbeAvailable();

// Counts what the calling thread does while it lives; one at a time per thread.
class AudioThreadProbe {
 public:
  AudioThreadProbe();
  ~AudioThreadProbe();
  AudioThreadProbe(const AudioThreadProbe&) = delete;
  AudioThreadProbe& operator=(const AudioThreadProbe&) = delete;

  // Stops counting and reports.
  AudioThreadTally stop();
};

}  // namespace testsupport
