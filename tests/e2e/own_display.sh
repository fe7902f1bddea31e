# Sourced by the end-to-end scripts: run_on_own_display CMD runs CMD with
# DISPLAY set to an Xvfb server of its own, numbered by Xvfb itself so that
# parallel runs never clash, and returns CMD's status.
run_on_own_display() {
  local fifo xvfb display result
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 15 display <"$fifo"
  rm -f "$fifo"
  if [ -z "${display:-}" ]; then echo "Xvfb did not start"; kill $xvfb 2>/dev/null; return 1; fi
  export DISPLAY=":$display"
  "$@"
  result=$?
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  return $result
}
