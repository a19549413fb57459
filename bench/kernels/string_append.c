/* Builds a 20 000-character string by appending one character at a time (two letters
   in turn); prints its first and last two characters. */
#include <stdio.h>
#include <string.h>

static char s[20001];

int main(void) {
  long i, length = 0;
  for (i = 1; i <= 10000; i++) {
    s[length++] = 'a';
    s[length] = 0;
    s[length++] = 'b';
    s[length] = 0;
  }
  printf("%c%c%c\n", s[0], s[19998], s[19999]);
  return 0;
}
