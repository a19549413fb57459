// Hash tables keyed by name, for the assembler's symbols, labels and name lists.
// NameTable keeps its entries in insertion order in one array and indexes them with
// an open-addressing table of small (hash, position) slots, so a look-up touches one
// slot and, when the hashes agree, one entry; recently added entries, the ones most
// often looked up, stay in the cache.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::assembler {

// Mixes eight characters at a time; the last one to seven characters (most names are
// short) go in as one word, read by two overlapping loads or three single bytes. The
// length is mixed in first, so overlapping characters cannot make two names agree. A
// last multiplication spreads every character over the low bits, which pick the slot:
// without it the generator's names (a1, a2, twL$12_5 ...) crowd into runs of slots.
inline uint64_t hashName(std::string_view name) {
  const auto mix = [](uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    return hash ^ (hash >> 32);
  };
  uint64_t hash = 0x9E3779B97F4A7C15u ^ name.size();
  const char* at = name.data();
  size_t rest = name.size();
  for (; rest >= 8; at += 8, rest -= 8) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    hash = mix(hash, word);
  }
  if (rest >= 4) {
    uint32_t low;
    uint32_t high;
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + rest - 4, 4);
    hash = mix(hash, low | static_cast<uint64_t>(high) << 32);
  } else if (rest > 0) {
    const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<uint8_t>(at[i])); };
    hash = mix(hash, byte(0) | byte(rest / 2) << 8 | byte(rest - 1) << 16);
  }
  hash *= 0x9E3779B97F4A7C15u;
  return hash ^ (hash >> 32);
}

// Interned names: every distinct text gets a small integer id, its characters kept in
// chunks that never move, so that a name is compared, stored and looked up as a number
// and turned back into text only where text is written.
using NameId = uint32_t;
constexpr NameId kNoName = UINT32_MAX;

class NamePool {
 public:
  // The id of the text, added when it is new.
  NameId intern(std::string_view name) { return intern(name, hashName(name)); }
  NameId intern(std::string_view name, uint64_t hash) {
    const NameId found = find(name, hash);
    return found != kNoName ? found : add(name, hash);
  }
  // The id of the text, or kNoName.
  NameId find(std::string_view name) const { return find(name, hashName(name)); }
  NameId find(std::string_view name, uint64_t hash) const {
    if (slots_.empty()) return kNoName;
    const auto tag = static_cast<uint32_t>(hash);
    for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
      const Slot slot = slots_[i];
      if (slot.idPlusOne == 0) return kNoName;
      if (slot.tag == tag && texts_[slot.idPlusOne - 1] == name) return slot.idPlusOne - 1;
    }
  }
  // Adds a text known to be absent.
  NameId add(std::string_view name, uint64_t hash) {
    if ((texts_.size() + 1) * 2 > slots_.size()) grow();
    const auto id = static_cast<NameId>(texts_.size());
    texts_.push_back(store(name));
    place({static_cast<uint32_t>(hash), id + 1});
    return id;
  }

  std::string_view text(NameId id) const { return texts_[id]; }
  size_t size() const { return texts_.size(); }
  // Room for `count` names in the list (the look-up table still grows as names come:
  // it is written whole at every size, the list only as far as it is used).
  void reserve(size_t count) { texts_.reserve(count); }

 private:
  // The low 32 bits of the name's hash: they place the slot and tell most names apart
  // without reading the text, and they are all a rebuild needs.
  struct Slot {
    uint32_t tag;
    uint32_t idPlusOne;  // 0: empty
  };
  static constexpr size_t kChunkSize = 1 << 16;

  // A long name gets a chunk of its own; the current chunk goes on serving short ones.
  std::string_view store(std::string_view name) {
    if (name.size() > kChunkSize / 4) {
      chunks_.push_back(std::make_unique<char[]>(name.size()));
      std::memcpy(chunks_.back().get(), name.data(), name.size());
      return {chunks_.back().get(), name.size()};
    }
    if (name.size() > room_) {
      chunks_.push_back(std::make_unique<char[]>(kChunkSize));
      next_ = chunks_.back().get();
      room_ = kChunkSize;
    }
    char* at = next_;
    if (!name.empty()) std::memcpy(at, name.data(), name.size());
    next_ += name.size();
    room_ -= name.size();
    return {at, name.size()};
  }

  void place(Slot slot) {
    size_t i = slot.tag & mask_;
    while (slots_[i].idPlusOne != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{0, 0});
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.idPlusOne != 0) place(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  std::vector<std::string_view> texts_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* next_ = nullptr;
  size_t room_ = 0;
};

template <class Value>
class NameTable {
 public:
  Value* find(std::string_view name) { return find(name, hashName(name)); }
  const Value* find(std::string_view name) const {
    return const_cast<NameTable*>(this)->find(name);
  }

  // The same with the name's hashName computed by the caller.
  Value* find(std::string_view name, uint64_t hash) {
    if (slots_.empty()) return nullptr;
    const uint32_t tag = tagOf(hash);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot slot = slots_[i];
      if (slot.tag == 0) return nullptr;
      if (slot.tag == tag && entries_[slot.position].name == name) {
        return &entries_[slot.position].value;
      }
    }
  }
  const Value* find(std::string_view name, uint64_t hash) const {
    return const_cast<NameTable*>(this)->find(name, hash);
  }

  // Adds the entry unless the name is present; returns the entry of the name.
  std::pair<Value*, bool> insert(std::string_view name, Value value) {
    return insert(name, hashName(name), std::move(value));
  }
  std::pair<Value*, bool> insert(std::string_view name, uint64_t hash, Value value) {
    if (Value* present = find(name, hash)) return {present, false};
    return {&add(name, hash, std::move(value)), true};
  }

  // Adds a name known to be absent.
  Value& add(std::string_view name, uint64_t hash, Value value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) rebuild(slots_.empty() ? 64 : slots_.size() * 2);
    entries_.push_back({std::string(name), hash, std::move(value)});
    place(hash, entries_.size() - 1);
    return entries_.back().value;
  }

  size_t size() const { return entries_.size(); }
  // Room for `count` entries, so that the entry array is not moved while it grows.
  void reserve(size_t count) { entries_.reserve(count); }

 private:
  struct Entry {
    std::string name;
    uint64_t hash;
    Value value;
  };
  struct Slot {
    uint32_t tag;  // 0: empty
    uint32_t position;
  };

  static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1; }

  void place(uint64_t hash, size_t position) {
    size_t i = hash & mask_;
    while (slots_[i].tag != 0) i = (i + 1) & mask_;
    slots_[i] = {tagOf(hash), static_cast<uint32_t>(position)};
  }

  void rebuild(size_t slotCount) {
    if (slotCount == 0) return;
    slots_.assign(slotCount, Slot{0, 0});
    mask_ = slotCount - 1;
    for (size_t k = 0; k < entries_.size(); ++k) place(entries_[k].hash, k);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace tarn::assembler
