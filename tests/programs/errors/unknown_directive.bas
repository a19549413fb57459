  $DEFINE A
$FOO bar
