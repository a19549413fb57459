/* INSTR, MID$ and REPLACESUBSTR$ in a loop over slices of a text, written as a C
   programmer would; prints a checksum of the positions and lengths. */
#include <stdio.h>
#include <string.h>

/* Copies up to count bytes from 1-based start. */
static void mid(char* out, const char* text, long start, long count) {
  long length = (long)strlen(text);
  long k = start - 1 < length ? length - (start - 1) : 0;
  if (k > count) k = count;
  memcpy(out, text + start - 1, (size_t)k);
  out[k] = 0;
}

/* 1-based position of pattern in text, or 0. */
static long instr(const char* text, const char* pattern) {
  const char* found = strstr(text, pattern);
  return found ? (long)(found - text) + 1 : 0;
}

/* Every occurrence of old replaced by new, left to right. */
static void replace(char* out, const char* text, const char* old, const char* new_text) {
  size_t old_length = strlen(old), new_length = strlen(new_text);
  const char* found;
  while ((found = strstr(text, old)) != NULL) {
    memcpy(out, text, (size_t)(found - text));
    out += found - text;
    memcpy(out, new_text, new_length);
    out += new_length;
    text = found + old_length;
  }
  strcpy(out, text);
}

int main(void) {
  static char txt[256], t[64], r[128];
  long i, total = 0;
  strcpy(txt, "the quick brown fox jumps over the lazy dog ");
  strcat(txt, "the quick brown fox jumps over the lazy dog ");
  strcat(txt, "the quick brown fox jumps over the lazy dog ");
  strcat(txt, "the quick brown fox jumps over the lazy dog ");
  for (i = 1; i <= 1000000; i++) {
    mid(t, txt, (i % 100) + 1, 40);
    total = total + instr(t, "o");
    replace(r, t, "o", "00");
    total = total + (long)strlen(r);
  }
  printf("%ld\n", total);
  return 0;
}
