' a number is no statement
3.5
