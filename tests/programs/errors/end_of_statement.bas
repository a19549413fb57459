$FASTFOR junk here
