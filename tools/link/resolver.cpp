/*
 * Turns loaded objects and libraries into one table of global names. addObject() picks which
 * sections to keep and then records the object's symbols, queueing each name it finds undefined.
 * resolve() works through that queue, and each archive member it pulls goes back through
 * addObject() and may lengthen it. Weak defaults and common symbols are settled only after that,
 * and then whatever is still undefined is reported. Pointers and names in the tables refer to
 * objects in the deque, so loaded objects must not be moved or removed.
 */
#include "resolver.h"

#include <algorithm>

namespace tarn::link {
namespace {

constexpr std::uint32_t kDroppedSection = coff::kLinkInfo | coff::kLinkRemove | coff::kDiscardable;

// The symbol that names a COMDAT section: the first symbol of the section other than
// the section's own definition record.
const Symbol* comdatLeader(const ObjectFile& file, std::int32_t section) {
  for (const auto& symbol : file.symbols) {
    if (symbol.isAux || symbol.section != section) continue;
    // A section's own record is static, has value 0 and auxiliary data, and bears the section's
    // name. It says nothing about which copy this is, so it is passed over.
    const bool definitionRecord = symbol.storageClass == coff::kStatic && symbol.value == 0 &&
                                  symbol.auxCount > 0 &&
                                  symbol.name == file.sections[section - 1].name;
    if (!definitionRecord) return &symbol;
  }
  return nullptr;
}

}  // namespace

void Resolver::addObject(ObjectFile file) {
  for (const auto& section : file.sections) {
    if (section.name == ".drectve") {
      file.directives.append(reinterpret_cast<const char*>(section.data.data()),
                             section.data.size());
      // The blank keeps the last directive of one section apart from the first of the next.
      file.directives += ' ';
    }
  }
  // The object must be in its final place before its symbols are recorded, since definitions keep
  // its address.
  LoadedObject& object = objects_.emplace_back();
  object.file = std::move(file);
  // Sections are chosen first because defineGlobals() skips symbols whose section was dropped.
  chooseComdats(object);
  defineGlobals(object);
}

void Resolver::addLibrary(std::unique_ptr<Archive> archive) {
  libraries_.push_back(std::move(archive));
}

void Resolver::chooseComdats(LoadedObject& object) {
  const auto& sections = object.file.sections;
  object.keptSections.assign(sections.size(), true);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    if (section.characteristics & kDroppedSection) object.keptSections[i] = false;
    if (section.comdatSelection == 0 || section.comdatSelection == coff::kComdatAssociative)
      continue;
    const Symbol* leader = comdatLeader(object.file, static_cast<std::int32_t>(i + 1));
    // A local leader cannot match a copy in another object, so the section stays.
    if (!leader || !leader->isGlobal()) continue;
    const auto found = globals_.find(leader->name);
    // A name that has only been referenced, or is only a common symbol so far, does not count as
    // an earlier copy.
    if (found == globals_.end() || !found->second.definition.object) continue;
    if (section.comdatSelection == coff::kComdatNoDuplicates) {
      throw LinkError("duplicate symbol " + std::string(leader->name) + " in " +
                      found->second.definition.object->file.name + " and " + object.file.name);
    }
    object.keptSections[i] = false;
  }
  // Associative sections share the fate of their parent. They need a second pass because the
  // parent may come later in the table. A parent number outside the table drops the section.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].comdatSelection != coff::kComdatAssociative) continue;
    const auto parent = sections[i].associatedSection;
    object.keptSections[i] = parent >= 1 && parent <= static_cast<std::int32_t>(sections.size()) &&
                             object.keptSections[parent - 1];
  }
}

void Resolver::defineGlobals(LoadedObject& object) {
  const auto& symbols = object.file.symbols;
  for (std::uint32_t i = 0; i < symbols.size(); ++i) {
    const Symbol& symbol = symbols[i];
    if (symbol.isAux || !symbol.isGlobal()) continue;
    if (symbol.section > 0) {
      // The name already belongs to the copy that was kept, and relocations reach that copy by
      // name through target().
      if (!object.keptSections[symbol.section - 1]) continue;
      const auto& section = object.file.sections[symbol.section - 1];
      define(symbol.name, {&object, i}, section.comdatSelection != 0);
    } else if (symbol.section == coff::kAbsoluteSection) {
      define(symbol.name, {&object, i}, false);
    } else if (symbol.section == coff::kUndefinedSection) {
      Global& global = globals_[symbol.name];
      if (global.definition.object) continue;
      // An undefined external with a nonzero value is a common symbol, and the value is its size.
      // The largest request wins: sizes 4 and 12 reserve 12 bytes.
      if (symbol.storageClass == coff::kExternal && symbol.value > 0) {
        if (global.commonSize == 0) commons_.push_back(symbol.name);
        global.commonSize = std::max(global.commonSize, symbol.value);
        continue;
      }
      // Weak names are queued like the others, so a library definition is preferred to the
      // default.
      if (symbol.storageClass == coff::kWeakExternal) weakReferences_.push_back({&object, i});
      if (!global.firstReference) global.firstReference = &object;
      undefined_.push_back(symbol.name);
    }
  }
}

void Resolver::define(std::string_view name, Definition definition, bool comdat) {
  Global& global = globals_[name];
  if (global.definition.object) {
    // Two COMDAT definitions may coexist and the first one stays. If either is an ordinary
    // definition, the name is a duplicate.
    if (comdat && global.comdat) return;
    throw LinkError("duplicate symbol " + std::string(name) + " in " +
                    global.definition.object->file.name + " and " + definition.object->file.name);
  }
  global.definition = definition;
  global.comdat = comdat;
  // A real definition replaces a common symbol of the same name, so no space is reserved for it.
  global.commonSize = 0;
}

bool Resolver::pullMember(std::string_view name) {
  for (const auto& library : libraries_) {
    const ArchiveMember* member = library->find(name);
    if (!member) continue;
    // Loading a member twice would make its symbols clash with themselves.
    if (!pulled_.insert(member).second) return false;
    std::string memberName = library->path() + "(" + member->name + ")";
    ObjectFile file = isShortImport(member->data) ? readShortImport(member->data, memberName)
                                                  : readObject(member->data, memberName);
    if (file.groupKey.empty()) file.groupKey = std::move(memberName);
    // Copied now because the next line moves `file` away.
    const std::string dll = file.importDll;
    addObject(std::move(file));
    // The descriptor objects are added once for each DLL, however many of its functions are
    // imported.
    if (!dll.empty() && importDlls_.insert(dll).second) {
      for (auto& piece : importDescriptor(dll)) addObject(std::move(piece));
    }
    return true;
  }
  return false;
}

bool Resolver::isDefined(std::string_view name) const {
  const auto found = globals_.find(name);
  // A common symbol counts as defined, so no archive member is pulled for its name.
  return found != globals_.end() &&
         (found->second.definition.object || found->second.commonSize > 0);
}

void Resolver::pullAll() {
  // The loop uses an index because pulling a member can append to undefined_ and reallocate it.
  // The names added are reached by the same loop, so a chain of members is followed to its end.
  for (std::size_t next = 0; next < undefined_.size(); ++next) {
    const std::string_view name = undefined_[next];
    if (!isDefined(name)) pullMember(name);
  }
}

// A weak external left undefined takes its default symbol's definition.
void Resolver::applyWeakDefaults() {
  for (const auto& weak : weakReferences_) {
    const Symbol& symbol = weak.object->file.symbols[weak.symbol];
    if (isDefined(symbol.name)) continue;
    const Symbol& fallback = weak.object->file.symbols[symbol.weakDefault];
    if (fallback.isGlobal()) {
      undefined_.push_back(fallback.name);
      pullAll();
    }
    const Definition definition = target(*weak.object, symbol.weakDefault);
    // The weak name becomes an alias: find() then returns the default symbol's own object and
    // index.
    if (definition.object) globals_[symbol.name].definition = definition;
  }
}

// Builds one artificial object whose single .bss section holds the common symbols that got no real
// definition. Each becomes an ordinary symbol in section 1, so layout and relocation need no
// special case.
void Resolver::placeCommonSymbols() {
  ObjectFile file;
  file.name = "(common symbols)";
  Section& bss = file.sections.emplace_back();
  bss.name = ".bss";
  bss.characteristics = coff::kUninitialized | coff::kRead | coff::kWrite | 0x00500000;
  for (const auto& name : commons_) {
    const Global& global = globals_[name];
    if (global.definition.object) continue;
    const std::uint32_t alignment = global.commonSize >= 16 ? 16 : 4;
    // Rounds up to the alignment. After 6 bytes, a 20-byte symbol is aligned to 16: (6 + 15) & ~15
    // puts it at 16, and the section grows to 36.
    bss.size = (bss.size + alignment - 1) & ~(alignment - 1);
    file.symbols.push_back({file.own(std::string(name)), bss.size, 1, coff::kExternal});
    bss.size += global.commonSize;
  }
  if (file.symbols.empty()) return;
  LoadedObject& object = objects_.emplace_back();
  object.file = std::move(file);
  object.keptSections.assign(1, true);
  for (std::uint32_t i = 0; i < object.file.symbols.size(); ++i) {
    globals_[object.file.symbols[i].name].definition = {&object, i};
  }
}

void Resolver::resolve() {
  // The order matters: a default applies only if no library defines the weak name, and space is
  // reserved only for names still common at the end.
  pullAll();
  applyWeakDefaults();
  placeCommonSymbols();
  std::string message;
  std::unordered_set<std::string_view> reported;
  for (const auto& name : undefined_) {
    const Global& global = globals_[name];
    // The queue also holds names defined since they were queued, and the same name once for each
    // object that wanted it.
    if (global.definition.object || !reported.insert(name).second) continue;
    if (!message.empty()) message += '\n';
    message += "undefined symbol: " + std::string(name) + " (referenced by " +
               global.firstReference->file.name + ")";
  }
  if (!message.empty()) throw LinkError(message);
}

const Definition* Resolver::find(std::string_view name) const {
  const auto found = globals_.find(name);
  // A common symbol is not found until placeCommonSymbols() has given it a place.
  if (found == globals_.end() || !found->second.definition.object) return nullptr;
  return &found->second.definition;
}

Definition Resolver::target(LoadedObject& object, std::uint32_t symbol) const {
  const Symbol& s = object.file.symbols[symbol];
  if (!s.isGlobal()) return {&object, symbol};
  const Definition* definition = find(s.name);
  // An empty Definition, with a null object, means that the name has no definition.
  return definition ? *definition : Definition{};
}

}  // namespace tarn::link
