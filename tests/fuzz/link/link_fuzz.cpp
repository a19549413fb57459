// Fuzz target over the linker's inputs: an archive or an object as it comes, read,
// resolved and laid out as an image. Every input must end in an image or a LinkError;
// anything else (a crash, a sanitizer report, another exception) is a fault.
#include <cstddef>
#include <cstdint>

#include "coff_input.h"
#include "image.h"
#include "resolver.h"

namespace {

using namespace tarn::link;

// A few header bytes can declare sections of gigabytes, which the image holds as zeros:
// valid, but only slow and large to lay out, so such objects are not linked here.
constexpr std::uint64_t kLargestLinkedSections = 64u << 20;

std::uint64_t declaredSize(const ObjectFile& object) {
  std::uint64_t total = 0;
  for (const auto& section : object.sections) total += section.size;
  return total;
}

// Links the object alone, entered at its first defined global symbol.
void linkAlone(ObjectFile object) {
  if (declaredSize(object) > kLargestLinkedSections) return;
  Resolver resolver;
  resolver.addObject(std::move(object));
  resolver.resolve();
  const LoadedObject& loaded = resolver.objects().front();
  for (const auto& symbol : loaded.file.symbols) {
    if (symbol.isAux || !symbol.isGlobal() || symbol.section <= 0) continue;
    const Definition* entry = resolver.find(symbol.name);
    if (!entry) continue;
    const auto& definition = entry->object->file.symbols[entry->symbol];
    if (definition.section <= 0) continue;
    buildImage(resolver, {*entry, 3, true});
    return;
  }
}

void linkInput(Bytes input) {
  if (!isArchive(input)) {
    linkAlone(isShortImport(input) ? readShortImport(input, "fuzz")
                                   : readObject(input, "fuzz.obj"));
    return;
  }
  Archive archive(input, "fuzz.lib");
  for (const auto& member : archive.members()) {
    try {
      ObjectFile object = readObject(member.data, member.name);
      // Each defined name through the index, as the resolver pulls members.
      for (const auto& symbol : object.symbols) {
        if (!symbol.isAux && symbol.isGlobal() && symbol.section > 0) archive.find(symbol.name);
      }
      linkAlone(std::move(object));
    } catch (const LinkError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    linkInput(Bytes(data, size));
  } catch (const LinkError&) {
  }
  return 0;
}
