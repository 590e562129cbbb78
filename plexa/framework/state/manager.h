#pragma once
// The parameter state blob ("PLEXAS"): the parameters' normalised values in
// registration order, then an optional custom part that the processor writes
// and reads itself. Loading applies no value before the whole blob was read.

#include <cstdint>
#include <functional>

#include "base/error.h"
#include "plexa/framework/param/registry.h"
#include "plexa/framework/state/stream.h"

namespace plexa::state {

inline constexpr base::ErrorKind ErrNilRegistry{"state manager requires a parameter registry"};
inline constexpr base::ErrorKind ErrInvalidFormat{"invalid state format"};
inline constexpr base::ErrorKind ErrUnsupportedVersion{"unsupported state version"};
inline constexpr base::ErrorKind ErrNoCustomLoader{
    "state contains custom data but no custom load function is registered"};

inline constexpr uint32_t kFormatVersion = 2;
inline constexpr uint64_t kMaxCustomLength = 67108864;  // 64 MiB

using CustomSaveFunc = std::function<base::Error(Writer&)>;
using CustomLoadFunc = std::function<base::Error(Reader&)>;

class Manager {
 public:
  // `registry` may be null (every operation then fails with ErrNilRegistry);
  // it must outlive the manager.
  explicit Manager(param::Registry* registry) : registry(registry) {}

  void SetCustomSaveFunc(CustomSaveFunc f) { customSave = std::move(f); }
  void SetCustomLoadFunc(CustomLoadFunc f) { customLoad = std::move(f); }

  // Not transactional: on failure, what was written stays in `writer`.
  base::Error Save(Writer& writer) const;
  // Applies the values only after the whole blob was read; a blob with custom
  // data but no custom loader applies them and still reports ErrNoCustomLoader.
  base::Error Load(Reader& reader) const;

 private:
  base::Error saveCustom(Writer& writer) const;
  base::Error loadCustom(Reader& reader, uint32_t version) const;

  param::Registry* registry;
  CustomSaveFunc customSave;
  CustomLoadFunc customLoad;
};

Manager NewManager(param::Registry* registry);

}  // namespace plexa::state
