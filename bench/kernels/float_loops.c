/* Nested floating-point loops; prints the integer part of the sum / 1000. */
#include <stdio.h>

int main(void) {
  long i, j, r;
  double s = 0, x;
  for (i = 1; i <= 50000; i++) {
    x = i * 0.001;
    for (j = 1; j <= 2000; j++) s = s + x * j / (j + 1.5);
  }
  r = (long)(s / 1000);
  printf("%ld\n", r);
  return 0;
}
