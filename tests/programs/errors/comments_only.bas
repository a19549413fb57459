' only comments and directives
$DEFINE X
