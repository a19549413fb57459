/* Sieve of Eratosthenes on a byte array, five passes; prints the number of primes. */
#include <stdio.h>

static unsigned char flags[5000001];

int main(void) {
  long i, k, count = 0, pass, limit = 5000000;
  for (pass = 1; pass <= 5; pass++) {
    count = 0;
    for (i = 2; i <= limit; i++) flags[i] = 1;
    for (i = 2; i <= limit; i++) {
      if (flags[i] == 1) {
        count = count + 1;
        for (k = i + i; k <= limit; k += i) flags[k] = 0;
      }
    }
  }
  printf("%ld\n", count);
  return 0;
}
