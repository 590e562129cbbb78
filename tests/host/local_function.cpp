#include "tests/host/local_function.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace testhost {

namespace {

// The file's bytes with bounds-checked reads of its records.
class Image {
 public:
  explicit Image(const char* path) {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  template <typename Record>
  std::optional<Record> read(uint64_t offset) const {
    if (offset > bytes.size() || sizeof(Record) > bytes.size() - offset) return std::nullopt;
    Record r;
    std::memcpy(&r, bytes.data() + offset, sizeof r);
    return r;
  }

  // The zero-terminated text at `offset`; empty when it runs past the file.
  std::string_view text(uint64_t offset) const {
    if (offset >= bytes.size()) return {};
    const char* start = bytes.data() + offset;
    const size_t n = strnlen(start, bytes.size() - offset);
    return offset + n < bytes.size() ? std::string_view(start, n) : std::string_view();
  }

 private:
  std::vector<char> bytes;
};

}  // namespace

void* localFunction(void* libraryHandle, const char* name) {
  link_map* map = nullptr;
  if (libraryHandle == nullptr || dlinfo(libraryHandle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return nullptr;
  const Image image(map->l_name);
  const std::optional<Elf64_Ehdr> header = image.read<Elf64_Ehdr>(0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
    return nullptr;
  auto section = [&](uint64_t index) { return image.read<Elf64_Shdr>(header->e_shoff + index * header->e_shentsize); };
  for (uint64_t i = 0; i < header->e_shnum; ++i) {
    const std::optional<Elf64_Shdr> symbols = section(i);
    if (!symbols || symbols->sh_type != SHT_SYMTAB || symbols->sh_entsize != sizeof(Elf64_Sym)) continue;
    const std::optional<Elf64_Shdr> names = section(symbols->sh_link);
    if (!names) return nullptr;
    for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbols->sh_size; at += sizeof(Elf64_Sym)) {
      const std::optional<Elf64_Sym> s = image.read<Elf64_Sym>(symbols->sh_offset + at);
      if (!s || ELF64_ST_TYPE(s->st_info) != STT_FUNC || s->st_shndx == SHN_UNDEF) continue;
      if (s->st_name < names->sh_size && image.text(names->sh_offset + s->st_name) == name)
        return reinterpret_cast<void*>(map->l_addr + s->st_value);
    }
  }
  return nullptr;
}

}  // namespace testhost
