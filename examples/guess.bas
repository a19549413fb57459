' guess.bas: a small game. Think of a number from 1 to 100; the program guesses it and
' you answer h (higher), l (lower) or y (yes) to each guess. Then you may play again.
$APPTYPE CONSOLE

DIM low AS LONG, high AS LONG, guess AS LONG, tries AS LONG, answer AS STRING
DIM games AS LONG, playing AS LONG

playing = 1
WHILE playing
  games = games + 1
  PRINT "Game "; games; ": think of a number from 1 to 100."
  low = 1
  high = 100
  tries = 0
  DO
    IF low > high THEN
      PRINT "That cannot be: you must have changed your number."
      EXIT DO
    END IF
    guess = (low + high) \ 2
    tries = tries + 1
    INPUT "Is it " + STR$(guess) + "? (h/l/y) "; answer
    SELECT CASE LCASE$(TRIM$(answer))
    CASE "h"
      low = guess + 1
    CASE "l"
      high = guess - 1
    CASE "y"
      PRINT "Got it in "; tries; " tries!"
      EXIT DO
    CASE ELSE
      PRINT "Please answer h, l or y."
      tries = tries - 1
    END SELECT
  LOOP
  INPUT "Play again? (y/n) "; answer
  IF LCASE$(TRIM$(answer)) <> "y" THEN playing = 0
WEND
PRINT "Thanks for playing "; games; " games."
