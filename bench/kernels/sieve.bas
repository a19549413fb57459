' Sieve of Eratosthenes on a byte array, five passes; prints the number of primes.
$APPTYPE CONSOLE
DIM flags(5000000) AS BYTE
DIM i AS LONG, k AS LONG, count AS LONG, pass AS LONG, limit AS LONG
limit = 5000000
FOR pass = 1 TO 5
  count = 0
  FOR i = 2 TO limit
    flags(i) = 1
  NEXT i
  FOR i = 2 TO limit
    IF flags(i) = 1 THEN
      count = count + 1
      FOR k = i + i TO limit STEP i
        flags(k) = 0
      NEXT k
    END IF
  NEXT i
NEXT pass
PRINT count
