// Lists the names a shared object defines in its dynamic symbol table.
#pragma once

#include <elf.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include "tests/stream_contents.h"

// Reads the section headers straight from the file's bytes, with no outside tool. Names are
// returned as stored, still mangled, and files that fail the header checks throw.
inline std::set<std::string> elf_defined_dynamic_symbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<char> file = kvtest::stream_contents_as<std::vector<char>>(in);
    if (file.size() < sizeof(Elf64_Ehdr)) throw std::runtime_error("not an ELF file: " + path);
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    if (eh->e_ident[EI_CLASS] != ELFCLASS64) throw std::runtime_error("not a 64-bit ELF file: " + path);
    if (eh->e_shoff + size_t(eh->e_shnum) * sizeof(Elf64_Shdr) > file.size()) throw std::runtime_error("bad headers");
    const auto* sh = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < eh->e_shnum; ++i) {
        if (sh[i].sh_type != SHT_DYNSYM) continue;
        // For a symbol table section, sh_link holds the index of the string table that its name
        // offsets refer to.
        const Elf64_Shdr& strtab = sh[sh[i].sh_link];
        const auto* syms = reinterpret_cast<const Elf64_Sym*>(file.data() + sh[i].sh_offset);
        size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
        // Entry 0 of an ELF symbol table is a reserved null symbol, so counting starts at 1.
        for (size_t k = 1; k < count; ++k) {
            const Elf64_Sym& s = syms[k];
            // An undefined entry is an import that another library has to supply.
            if (s.st_shndx == SHN_UNDEF) continue;
            int bind = ELF64_ST_BIND(s.st_info);
            // Weak symbols count too, since inline functions and template instances are usually
            // exported that way.
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            names.insert(file.data() + strtab.sh_offset + s.st_name);
        }
    }
    return names;
}
