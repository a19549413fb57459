/*
 * Lays out the kept sections of the resolved objects as a 32-bit PE image and returns its bytes.
 * Pieces are grouped into output sections by name, given RVAs and then file offsets, and only then
 * copied and relocated, since a relocation may point at a piece laid out later. Each object's
 * sectionRva carries the layout to symbol lookup, the entry point and the data directories.
 * Copying also gathers the sites for .reloc, which is therefore appended after the other sections,
 * and the headers are written last, when the section count and image size are final.
 */
#include "image.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "bytes.h"

namespace tarn::link {
namespace {

constexpr std::uint32_t kImageBase = 0x400000;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint64_t kMaximumImageSize = 0x7FFF0000;
constexpr std::uint32_t kPeHeaderAt = 0x40;  // right after the DOS header, no DOS stub
constexpr std::uint32_t kOptionalHeaderSize = 224;
constexpr std::uint32_t kSectionHeaderSize = 40;
// The input flags an output section inherits. Alignment, COMDAT and link-info bits are left out,
// as they only instruct the linker.
constexpr std::uint32_t kContentFlags = coff::kCode | coff::kInitialized | coff::kUninitialized |
                                        coff::kExecute | coff::kRead | coff::kWrite;

// Data directory slots of the optional header.
enum Directory {
  kImportDirectory = 1,
  kResourceDirectory = 2,
  kBaseRelocationDirectory = 5,
  kIatDirectory = 12
};

struct Chunk {
  // Points at an element of the resolver's objects, which must stay in place until the image is
  // built.
  LoadedObject* object;
  std::uint32_t section;   // 0-based
  std::string_view order;  // the name's part after "$"
  std::string_view group;  // import pieces: their library member, so each DLL's stay together
  bool uninitialized;      // laid out after the initialised pieces of its group

  const Section& input() const { return object->file.sections[section]; }
};

struct OutputSection {
  std::string name;
  std::uint32_t characteristics = 0;
  std::vector<Chunk> chunks;
  std::vector<std::uint8_t> contents;  // the linker's own sections (.reloc)
  std::uint32_t rva = 0;
  // The size in memory, not rounded. With 0x250 bytes of data followed by 0x1000 uninitialised
  // ones, size is 0x1250, dataSize 0x250 and rawSize 0x400.
  std::uint32_t size = 0;
  std::uint32_t dataSize = 0;  // up to the end of the last initialised piece
  std::uint32_t fileOffset = 0;
  std::uint32_t rawSize = 0;
  bool hasData() const { return !(characteristics & coff::kUninitialized); }
};

std::string_view baseName(std::string_view name) {
  return name.substr(0, name.find('$'));
}

// A name without "$" gives an empty suffix, which sorts before every other, so ".data" comes ahead
// of ".data$r".
std::string_view orderSuffix(std::string_view name) {
  const auto dollar = name.find('$');
  return dollar == std::string_view::npos ? std::string_view() : name.substr(dollar + 1);
}

// Smaller ranks get lower addresses: code, read-only data, writable data, imports, uninitialised
// data, resources, relocations. The special names are tested ahead of the data flags because such
// sections carry ordinary data flags too.
int sectionRank(const OutputSection& section) {
  if (section.name == ".reloc") return 7;
  if (section.name == ".rsrc") return 6;
  if (section.characteristics & coff::kCode) return 0;
  if (section.name == ".idata") return 3;
  if (!section.hasData()) return 4;
  return section.characteristics & coff::kWrite ? 2 : 1;
}

// Zeroed 20 bytes after the last import descriptor end the import directory.
const std::array<std::uint8_t, 20> kImportTerminator{};

class ImageBuilder {
 public:
  ImageBuilder(Resolver& resolver, const ImageSettings& settings)
      : resolver_(resolver), settings_(settings) {}

  std::vector<std::uint8_t> build() {
    // Must run before collectSections, which then places the terminator like any other piece.
    addImportTerminator();
    collectSections();
    assignAddresses();
    assignFileOffsets();
    // File offsets start after the headers, so this buffer has room for them too. Its zeros serve
    // as padding and as the value of header fields that are not written.
    std::vector<std::uint8_t> image(fileSize_, 0);
    for (const auto& section : sections_) writeSection(image, section);
    // Needs the sites that writeSection recorded, and must precede writeHeaders because it adds a
    // section and enlarges the image.
    if (settings_.relocatable) addBaseRelocations(image);
    writeHeaders(image);
    return image;
  }

 private:
  void addImportTerminator() {
    bool hasImports = false;
    for (const auto& object : resolver_.objects()) {
      for (std::size_t i = 0; i < object.file.sections.size(); ++i) {
        hasImports |= object.keptSections[i] && object.file.sections[i].name == ".idata$2";
      }
    }
    if (!hasImports) return;
    ObjectFile file;
    file.name = "(import directory end)";
    Section& section = file.sections.emplace_back();
    // The suffix "3" sorts after every "2" piece, so the zeros land behind the last descriptor of
    // all DLLs, whichever object brought it.
    section.name = ".idata$3";
    // The last term asks for 4-byte alignment. With the default of 16, a terminator after a single
    // 20-byte descriptor would start at 32 instead of 20 and leave a gap in the table.
    section.characteristics = coff::kInitialized | coff::kRead | coff::kWrite | 0x00300000;
    section.size = kImportTerminator.size();
    section.data = kImportTerminator;
    resolver_.addObject(std::move(file));
  }

  void collectSections() {
    for (auto& object : resolver_.objects()) {
      // Sized for all sections, discarded ones included, so that section numbers index it
      // directly.
      object.sectionRva.assign(object.file.sections.size(), 0);
      for (std::uint32_t i = 0; i < object.file.sections.size(); ++i) {
        if (!object.keptSections[i]) continue;
        const Section& input = object.file.sections[i];
        OutputSection& output = outputFor(baseName(input.name));
        const bool importPiece = input.name.starts_with(".idata$");
        output.chunks.push_back({&object, i, orderSuffix(input.name),
                                 importPiece ? std::string_view(object.file.groupKey) : "",
                                 input.data.empty()});
        output.characteristics |= input.characteristics & kContentFlags;
      }
    }
    for (auto& section : sections_) {
      std::stable_sort(section.chunks.begin(), section.chunks.end(),
                       [](const Chunk& a, const Chunk& b) {
                         // Suffix first, so .CRT$XCA, .CRT$XCU and .CRT$XCZ come out in that
                         // order, then import member, then initialised before uninitialised. The
                         // sort is stable, so equal pieces keep the order of the objects.
                         return std::tie(a.order, a.group, a.uninitialized) <
                                std::tie(b.order, b.group, b.uninitialized);
                       });
      const bool anyData = std::any_of(section.chunks.begin(), section.chunks.end(),
                                       [](const Chunk& c) { return !c.input().data.empty(); });
      // The merged flags may say both initialised and uninitialised, so the answer is taken from
      // the pieces: one with data gives the whole section room in the file. hasData() depends on
      // this.
      if (anyData) {
        section.characteristics &= ~coff::kUninitialized;
        if (!(section.characteristics & coff::kCode)) section.characteristics |= coff::kInitialized;
      } else {
        section.characteristics |= coff::kUninitialized;
        section.characteristics &= ~coff::kInitialized;
      }
    }
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const OutputSection& a, const OutputSection& b) {
                       return sectionRank(a) < sectionRank(b);
                     });
  }

  // The reference is good only until the next new section, because sections_ may then reallocate.
  OutputSection& outputFor(std::string_view name) {
    for (auto& section : sections_) {
      if (section.name == name) return section;
    }
    OutputSection& section = sections_.emplace_back();
    section.name = name;
    return section;
  }

  std::uint32_t headerSize(std::size_t sectionCount) const {
    // The fixed part is 64 + 4 + 20 + 224 = 312 bytes. Five sections add 200 and fill 0x200
    // exactly; a sixth moves the result to 0x400.
    return alignUp(kPeHeaderAt + 4 + 20 + kOptionalHeaderSize +
                       static_cast<std::uint32_t>(sectionCount) * kSectionHeaderSize,
                   kFileAlignment);
  }

  void assignAddresses() {
    // One more header for .reloc, which is laid out after the others.
    headersSize_ = headerSize(sections_.size() + 1);  // room for .reloc, added at the end
    std::uint64_t rva = alignUp(headersSize_, kSectionAlignment);
    for (auto& section : sections_) {
      section.rva = static_cast<std::uint32_t>(rva);
      // Offsets are summed in 64 bits so that large inputs reach the limit check below instead of
      // wrapping.
      std::uint64_t offset = 0;
      for (const auto& chunk : section.chunks) {
        const std::uint64_t alignment = chunk.input().alignment();
        // Rounds up to a power-of-two alignment: offset 0x13 at 16 becomes 0x20.
        offset = (offset + alignment - 1) & ~(alignment - 1);
        chunk.object->sectionRva[chunk.section] = static_cast<std::uint32_t>(rva + offset);
        offset += chunk.input().size;
        // An uninitialised piece that sorts before a later initialised one ends up inside dataSize
        // and so takes room in the file.
        if (!chunk.uninitialized) section.dataSize = static_cast<std::uint32_t>(offset);
        // Passing this check also means that the 32-bit rounding after the loop cannot wrap.
        if (rva + offset > kMaximumImageSize) throw LinkError("the image would exceed 2 GiB");
      }
      section.size = static_cast<std::uint32_t>(offset);
      rva = alignUp(static_cast<std::uint32_t>(rva + offset), kSectionAlignment);
    }
    // An empty section did not advance the address, so dropping it leaves no hole. The header room
    // was counted with it and stays large enough.
    std::erase_if(sections_, [](const OutputSection& s) { return s.size == 0; });
    imageEnd_ = static_cast<std::uint32_t>(rva);
  }

  // Where a symbol of an object lies, worked out once per object for all its
  // relocations; a symbol no relocation may use says why.
  struct Address {
    enum Kind { kRelative, kAbsolute, kUndefined, kNoSection, kDiscarded };
    std::uint32_t value = 0;  // an RVA, or the absolute value
    Kind kind = kUndefined;
  };

  // Needs the final sectionRva values, so it may run only after assignAddresses. Failures are
  // returned as a kind rather than thrown, because a symbol that no relocation uses may well be
  // undefined or discarded.
  Address locate(LoadedObject& object, std::uint32_t index) const {
    if (object.file.symbols[index].isAux) return {};
    const Definition target = resolver_.target(object, index);
    if (!target.object) return {};
    const Symbol& symbol = target.object->file.symbols[target.symbol];
    // Tested before the next line, which would also catch -1. What remains there is 0 and the
    // debug number -2.
    if (symbol.section == coff::kAbsoluteSection) return {symbol.value, Address::kAbsolute};
    if (symbol.section <= 0) return {0, Address::kNoSection};
    if (!target.object->keptSections[symbol.section - 1]) return {0, Address::kDiscarded};
    return {target.object->sectionRva[symbol.section - 1] + symbol.value, Address::kRelative};
  }

  const std::vector<Address>& addresses(LoadedObject& object) {
    // The first relocation of an object resolves its whole symbol table; later ones only index the
    // result.
    auto [found, added] = addresses_.try_emplace(&object);
    if (added) {
      found->second.resize(object.file.symbols.size());
      for (std::uint32_t i = 0; i < object.file.symbols.size(); ++i) {
        found->second[i] = locate(object, i);
      }
    }
    return found->second;
  }

  static void requireUsable(const LoadedObject& object, const Relocation& relocation,
                            Address::Kind kind) {
    if (kind == Address::kRelative || kind == Address::kAbsolute) return;
    const std::string name(object.file.symbols[relocation.symbolIndex].name);
    throw LinkError(object.file.name + ": relocation against " +
                    (kind == Address::kUndefined   ? "undefined symbol " + name
                     : kind == Address::kNoSection ? "symbol " + name + ", which has no section"
                                                   : "symbol " + name + " of a discarded section"));
  }

  // The .reloc section after all others: the sites of the 32-bit addresses written.
  void addBaseRelocations(std::vector<std::uint8_t>& image) {
    // Without sites no section is made, and its directory entry stays zero.
    if (baseRelocationSites_.empty()) return;
    // Sections and pieces are written in address order, but the records within a piece may come in
    // any order. The block builder needs sorted sites, as it takes each run of equal pages for one
    // block.
    if (!std::is_sorted(baseRelocationSites_.begin(), baseRelocationSites_.end())) {
      std::sort(baseRelocationSites_.begin(), baseRelocationSites_.end());
    }
    OutputSection& reloc = sections_.emplace_back();
    reloc.name = ".reloc";
    reloc.characteristics = coff::kInitialized | coff::kRead | coff::kDiscardable;
    reloc.contents = baseRelocationBlocks(baseRelocationSites_);
    // imageEnd_ is already a multiple of the section alignment, so it serves as the next free RVA.
    reloc.rva = imageEnd_;
    reloc.size = reloc.dataSize = static_cast<std::uint32_t>(reloc.contents.size());
    reloc.fileOffset = fileSize_;
    reloc.rawSize = alignUp(reloc.size, kFileAlignment);
    imageEnd_ = alignUp(imageEnd_ + reloc.size, kSectionAlignment);
    fileSize_ += reloc.rawSize;
    // May move the buffer, so no pointer into the image can be kept across this call.
    image.resize(fileSize_, 0);
    std::copy(reloc.contents.begin(), reloc.contents.end(), &image[reloc.fileOffset]);
  }

  // One block per 4 KiB page: the page's RVA, the block's size, then one 16-bit entry
  // per site (type 3, 32-bit address, in the high 4 bits); padded to 4 bytes.
  static std::vector<std::uint8_t> baseRelocationBlocks(const std::vector<std::uint32_t>& sites) {
    std::vector<std::uint8_t> blocks;
    for (std::size_t first = 0; first < sites.size();) {
      const std::uint32_t page = sites[first] & ~0xFFFu;
      std::size_t last = first;
      while (last < sites.size() && (sites[last] & ~0xFFFu) == page) ++last;
      // Rounds the count up to even, which keeps the block a multiple of 4 bytes: 3 sites give 4
      // entries and a block of 16 bytes. The spare entry stays zero, a type the loader skips.
      const std::size_t entries = (last - first + 1) & ~std::size_t{1};
      const std::size_t at = blocks.size();
      blocks.resize(at + 8 + entries * 2, 0);
      write32(&blocks[at], page);
      write32(&blocks[at + 4], static_cast<std::uint32_t>(8 + entries * 2));
      for (std::size_t i = first; i < last; ++i) {
        // Site 0x1234 goes into the block of page 0x1000 as 0x3234.
        write16(&blocks[at + 8 + (i - first) * 2], 0x3000 | (sites[i] & 0xFFF));
      }
      first = last;
    }
    return blocks;
  }

  void assignFileOffsets() {
    std::uint32_t offset = headersSize_;
    for (auto& section : sections_) {
      // A section without data keeps file offset and raw size 0.
      if (!section.hasData()) continue;
      section.fileOffset = offset;
      // Uninitialised pieces at the end take no room in the file: the loader zeroes
      // what lies between the raw data and the virtual size.
      section.rawSize = alignUp(section.dataSize, kFileAlignment);
      offset += section.rawSize;
    }
    fileSize_ = offset;
  }

  const OutputSection* named(std::string_view name) const {
    for (const auto& section : sections_) {
      if (section.name == name) return &section;
    }
    return nullptr;
  }

  // The RVA range of the pieces whose name is `pieceName` (".idata$2").
  std::pair<std::uint32_t, std::uint32_t> pieceRange(std::string_view pieceName) const {
    // Zero can stand for "not found" because the first section starts at 0x1000 or higher. Sorting
    // has put pieces of one name next to each other, so the first start and the last end bound
    // them all.
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    for (const auto& section : sections_) {
      for (const auto& chunk : section.chunks) {
        if (chunk.input().name != pieceName) continue;
        const std::uint32_t rva = chunk.object->sectionRva[chunk.section];
        if (start == 0) start = rva;
        end = rva + chunk.input().size;
      }
    }
    return {start, end};
  }

  void writeHeaders(std::vector<std::uint8_t>& image) const {
    image[0] = 'M';
    image[1] = 'Z';
    write32(&image[0x3C], kPeHeaderAt);
    std::uint8_t* pe = &image[kPeHeaderAt];
    pe[0] = 'P';
    pe[1] = 'E';
    std::uint8_t* fileHeader = pe + 4;
    write16(fileHeader, coff::kMachineI386);
    // Includes .reloc if it was added; assignAddresses reserved room for that header.
    write16(fileHeader + 2, static_cast<std::uint32_t>(sections_.size()));
    write16(fileHeader + 16, kOptionalHeaderSize);
    // Executable, 32-bit machine, and "relocations stripped" for a fixed image.
    write16(fileHeader + 18, 0x0102 | (settings_.relocatable ? 0 : 0x0001));
    writeOptionalHeader(fileHeader + 20);
    std::uint8_t* header = fileHeader + 20 + kOptionalHeaderSize;
    for (const auto& section : sections_) {
      // The field is 8 bytes wide. A longer name is cut, a shorter one is padded by the zeros
      // already there, and one of exactly 8 has no terminator.
      std::copy_n(section.name.begin(), std::min<std::size_t>(section.name.size(), 8), header);
      write32(header + 8, section.size);
      write32(header + 12, section.rva);
      write32(header + 16, section.rawSize);
      write32(header + 20, section.fileOffset);
      write32(header + 36, section.characteristics);
      header += kSectionHeaderSize;
    }
  }

  void writeOptionalHeader(std::uint8_t* optional) const {
    std::uint32_t codeSize = 0, dataSize = 0, bssSize = 0, codeBase = 0, dataBase = 0;
    for (const auto& section : sections_) {
      // Uses the size in memory, so the uninitialised tail of a data section counts as initialised
      // data here.
      const std::uint32_t size = alignUp(section.size, kFileAlignment);
      if (section.characteristics & coff::kCode) {
        codeSize += size;
        if (!codeBase) codeBase = section.rva;
      } else if (section.hasData()) {
        dataSize += size;
        if (!dataBase) dataBase = section.rva;
      } else {
        bssSize += size;
      }
    }
    const Symbol& entry = settings_.entry.object->file.symbols[settings_.entry.symbol];
    write16(optional, 0x10B);  // PE32
    optional[2] = 14;          // linker version
    write32(optional + 4, codeSize);
    write32(optional + 8, dataSize);
    write32(optional + 12, bssSize);
    // The entry symbol must lie in a real section: its 1-based number is used as an index without
    // a test.
    write32(optional + 16, settings_.entry.object->sectionRva[entry.section - 1] + entry.value);
    write32(optional + 20, codeBase);
    write32(optional + 24, dataBase);
    write32(optional + 28, kImageBase);
    write32(optional + 32, kSectionAlignment);
    write32(optional + 36, kFileAlignment);
    write16(optional + 40, 6);  // operating system version 6.0
    write16(optional + 48, 6);  // subsystem version 6.0
    write32(optional + 56, imageEnd_);
    write32(optional + 60, headersSize_);
    write16(optional + 68, settings_.subsystem);
    // Terminal-server aware, no-execute compatible, and a dynamic base when relocatable.
    write16(optional + 70, 0x8000 | 0x0100 | (settings_.relocatable ? 0x0040 : 0));
    write32(optional + 72, 0x100000);  // stack reserve
    write32(optional + 76, 0x1000);    // stack commit
    write32(optional + 80, 0x100000);  // heap reserve
    write32(optional + 84, 0x1000);    // heap commit
    write32(optional + 92, 16);        // data directories
    writeDirectories(optional + 96);
  }

  void writeDirectories(std::uint8_t* directories) const {
    // Each slot is 8 bytes, an RVA and a size. Slots that are not set stay zero, which means the
    // table is absent.
    auto set = [directories](Directory slot, std::uint32_t rva, std::uint32_t size) {
      write32(directories + slot * 8, rva);
      write32(directories + slot * 8 + 4, size);
    };
    const std::uint32_t importStart = pieceRange(".idata$2").first;
    // Runs from the first descriptor to the end of the terminator: two DLLs give 2 * 20 + 20 = 60
    // bytes.
    if (importStart)
      set(kImportDirectory, importStart, pieceRange(".idata$3").second - importStart);
    const auto [iatStart, iatEnd] = pieceRange(".idata$5");
    if (iatStart) set(kIatDirectory, iatStart, iatEnd - iatStart);
    if (const auto* rsrc = named(".rsrc")) set(kResourceDirectory, rsrc->rva, rsrc->size);
    if (const auto* reloc = named(".reloc")) set(kBaseRelocationDirectory, reloc->rva, reloc->size);
  }

  void writeSection(std::vector<std::uint8_t>& image, const OutputSection& section) {
    if (!section.hasData()) return;
    std::uint8_t* out = &image[section.fileOffset];
    // 0xCC is the x86 breakpoint instruction, so execution that strays into the gaps between code
    // pieces stops there.
    if (section.characteristics & coff::kCode) std::fill_n(out, section.dataSize, 0xCC);
    for (const auto& chunk : section.chunks) {
      const Section& input = chunk.input();
      const std::uint32_t rva = chunk.object->sectionRva[chunk.section];
      std::uint8_t* at = out + (rva - section.rva);
      if (input.data.empty()) continue;  // the image is zeroed already
      // The bytes must be in place before the relocations run, because each one reads its addend
      // from the field it patches.
      std::copy(input.data.begin(), input.data.end(), at);
      for (std::size_t r = 0; r < input.relocations.size(); ++r) {
        applyRelocation(*chunk.object, input.relocations[r], rva, at);
      }
    }
  }

  void applyRelocation(LoadedObject& object, const Relocation& relocation, std::uint32_t sectionRva,
                       std::uint8_t* sectionData) {
    if (relocation.type == coff::kRelAbsolute) return;
    if (relocation.type != coff::kRelDir32 && relocation.type != coff::kRelDir32Nb &&
        relocation.type != coff::kRelRel32) {
      throw LinkError(object.file.name + ": unsupported relocation type " +
                      std::to_string(relocation.type));
    }
    const Address target = addresses(object)[relocation.symbolIndex];
    requireUsable(object, relocation, target.kind);
    const bool absolute = target.kind == Address::kAbsolute;
    std::uint8_t* field = sectionData + relocation.offset;  // inside: the reader checked it
    const std::uint32_t addend = read32(Bytes(field, 4), 0);
    // An absolute symbol's value is already final and gets no image base.
    const std::uint32_t va = absolute ? target.value : kImageBase + target.value;
    const std::uint32_t site = sectionRva + relocation.offset;
    if (relocation.type == coff::kRelDir32) {
      write32(field, addend + va);
      // The field now holds an address that is right only at the preferred base, so the loader
      // must adjust it if the image moves. An absolute value does not move and is not recorded.
      if (!absolute && settings_.relocatable) baseRelocationSites_.push_back(site);
    } else if (relocation.type == coff::kRelDir32Nb) {
      // Leaves an RVA: target 0x2010 with addend 4 stores 0x2014.
      write32(field, addend + va - kImageBase);
    } else {
      // The distance counts from the end of the 4-byte field. A field at 0x1005 with target 0x1100
      // gets 0x1100 - 0x1009 = 0xF7; a target of 0x1000 wraps to 0xFFFFFFF7, which the processor
      // reads as -9.
      write32(field, addend + va - (kImageBase + site + 4));
    }
  }

  Resolver& resolver_;
  const ImageSettings& settings_;
  std::vector<OutputSection> sections_;
  std::unordered_map<const LoadedObject*, std::vector<Address>> addresses_;
  // RVAs of fields, filled by applyRelocation while sections are written.
  std::vector<std::uint32_t> baseRelocationSites_;
  std::uint32_t headersSize_ = 0;
  // The RVA after the last section, rounded up to the section alignment; it becomes the image size
  // in the headers.
  std::uint32_t imageEnd_ = 0;
  std::uint32_t fileSize_ = 0;
};

}  // namespace

// Changes the resolver: sectionRva is overwritten in every object, and a terminator object is
// added when there are imports. Call it once per resolver, as a second call would add another
// terminator.
std::vector<std::uint8_t> buildImage(Resolver& resolver, const ImageSettings& settings) {
  return ImageBuilder(resolver, settings).build();
}

}  // namespace tarn::link
