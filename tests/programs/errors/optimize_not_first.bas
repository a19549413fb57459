' comment
$OPTIMIZE
