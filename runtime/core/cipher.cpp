// bufCrypt (r, key): enciphers or deciphers r's data in place (the same call undoes
// itself) for ENCRYPT and DECRYPT of FILE and MEMORY objects. The key seeds the
// runtime's random generator; each 32-bit word from .loc while its address lies below
// .loc + .len is XORed with the next hRND (0x7FFFFFFE). The last word may reach up to 3
// bytes past .len, which the block's capacity always covers (bufinit and bufwrite keep
// at least 13 bytes of slack). A 0 byte is then written at .len, and the generator's
// state restored. A RAM without a block (an unopened or failed FILE) is left alone.
#include "random.h"

namespace {

constexpr int32_t kRange = 0x7FFFFFFE;

}  // namespace

extern "C" {

TW_STDCALL void bufCrypt(RAM* r, uint32_t key) {
  if (!r->memory || r->len < 0) return;
  const uint32_t saved = twRandomState;
  twRandomState = key;
  for (int32_t offset = 0; offset < r->len; offset += 4) {
    uint32_t word;
    memcpy(&word, r->loc + offset, 4);
    word ^= static_cast<uint32_t>(twRandomInteger(kRange));
    memcpy(r->loc + offset, &word, 4);
  }
  r->loc[r->len] = 0;
  twRandomState = saved;
}
}
