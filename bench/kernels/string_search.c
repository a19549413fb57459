/* Builds a string one character at a time, then counts a pattern in it many times with
   strstr; prints the length and the number of hits. */
#include <stdio.h>
#include <string.h>

static char s[40001];

int main(void) {
  long i, n, hits = 0, length = 0;
  for (i = 0; i <= 39999; i++) {
    s[length++] = (char)(65 + i % 26);
    s[length] = 0;
  }
  for (n = 1; n <= 3000; n++) {
    const char* p = strstr(s, "XYZAB");
    while (p != NULL) {
      hits = hits + 1;
      p = strstr(p + 1, "XYZAB");
    }
  }
  printf("%ld\n%ld\n", (long)strlen(s), hits);
  return 0;
}
