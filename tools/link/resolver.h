// Symbol resolution: loads the objects, keeps the first copy of each COFF group
// (COMDAT), pulls archive members for undefined names until none is left, and
// reports undefined and duplicate names.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "coff_input.h"

namespace tarn::link {

struct LoadedObject {
  ObjectFile file;
  std::vector<bool> keptSections;         // per section: part of the image
  std::vector<std::uint32_t> sectionRva;  // per section, set by the layout
};

// Where a global name is defined: a symbol of a loaded object.
struct Definition {
  LoadedObject* object = nullptr;
  std::uint32_t symbol = 0;
};

class Resolver {
 public:
  void addObject(ObjectFile file);
  void addLibrary(std::unique_ptr<Archive> archive);

  // Pulls archive members until every name is defined; then gives weak externals
  // their defaults and places common symbols. Throws LinkError listing every
  // undefined name with the object that wants it.
  void resolve();

  // The definition of a global name, or nullptr.
  const Definition* find(std::string_view name) const;
  // The definition a relocation's symbol stands for in `object` (a local symbol
  // stands for itself).
  Definition target(LoadedObject& object, std::uint32_t symbol) const;

  const std::deque<LoadedObject>& objects() const { return objects_; }
  std::deque<LoadedObject>& objects() { return objects_; }

 private:
  struct Global {
    Definition definition;
    const LoadedObject* firstReference = nullptr;
    bool comdat = false;
    std::uint32_t commonSize = 0;  // a common symbol while not otherwise defined
  };

  void chooseComdats(LoadedObject& object);
  void defineGlobals(LoadedObject& object);
  void define(std::string_view name, Definition definition, bool comdat);
  bool pullMember(std::string_view name);
  void pullAll();
  bool isDefined(std::string_view name) const;
  void applyWeakDefaults();
  void placeCommonSymbols();

  std::deque<LoadedObject> objects_;
  std::vector<std::unique_ptr<Archive>> libraries_;
  // Names point into the loaded objects, which stay put in the deque.
  std::unordered_map<std::string_view, Global> globals_;
  std::vector<std::string_view> undefined_;  // names referenced while undefined, in order
  std::unordered_set<const ArchiveMember*> pulled_;
  std::unordered_set<std::string> importDlls_;  // DLLs whose descriptor is in
  std::vector<std::string_view> commons_;       // common symbols in order of appearance
  std::vector<Definition> weakReferences_;      // weak externals, for their defaults
};

}  // namespace tarn::link
